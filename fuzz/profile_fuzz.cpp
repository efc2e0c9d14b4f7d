// Writes arbitrary bytes as a profile file and opens it as the game does. Whatever the bytes,
// the store must classify the file without crashing, and keep its promises: a file it moves
// aside is kept byte for byte, a file it refuses is left untouched, and a profile it opened for
// writing takes a write and reads it back.

#include "platform/engine/core/Log.h"
#include "platform/services/SqlitePreferenceStore.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace overmatch;
namespace fs = std::filesystem;

namespace {

// A directory of its own for each input, removed after it, so nothing is left behind. Memory
// is the place when there is one: every write of the store waits for the disk.
fs::path MakeDirectory() {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string name = (base / "overmatch-profile-fuzz-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) std::abort();
    return name;
}

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Check(bool promise) {
    if (!promise) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path directory = MakeDirectory();
    const fs::path path = directory / "profile.db";
    fs::path aside = path;
    aside += ".corrupt-1";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    {
        Log log;
        SqlitePreferenceStore store(path, log, std::chrono::milliseconds(0));
        using Access = SqlitePreferenceStore::Access;
        switch (store.access()) {
            case Access::ReadWrite:
                if (fs::exists(aside)) Check(Bytes(aside) == bytes);
                Check(store.Entries().has_value());
                Check(store.Write("Fuzz", 7));
                Check(store.ReadInt("Fuzz").value == 7);
                break;
            case Access::ReadOnly:
                Check(store.Entries().has_value());
                break;
            case Access::Unavailable:
            case Access::InUse:
            case Access::Foreign:
                Check(!fs::exists(aside));
                Check(Bytes(path) == bytes);
                Check(!store.Entries().has_value());
                break;
        }
    }
    std::error_code ec;
    fs::remove_all(directory, ec);
    return 0;
}
