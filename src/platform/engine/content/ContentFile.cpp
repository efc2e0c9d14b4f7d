#include "platform/engine/content/ContentFile.h"

#include <algorithm>
#include <array>

namespace overmatch {

bool ContentFile::ReadAll(std::istream& in, std::string& out) {
    std::array<char, 64 * 1024> buffer;
    std::size_t total = 0;
    while (in) {
        // One byte past the bound tells a file of exactly kMaxBytes from a larger one.
        const std::size_t want = std::min(buffer.size(), kMaxBytes + 1 - total);
        in.read(buffer.data(), static_cast<std::streamsize>(want));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (total + got > kMaxBytes) return false;
        out.append(buffer.data(), got);
        total += got;
    }
    return true;
}

std::string ContentFile::TooLarge() {
    return "is larger than " + std::to_string(kMaxBytes >> 20) + " MiB, the most a content file may hold";
}

}  // namespace overmatch
