// Reads arbitrary bytes as the language database, as the game and the translation tool do.
// Whatever the bytes, the reader must refuse them or give a database that keeps its rules: its
// counter of translated entries lies within its entries (after Add and Remove too), and what it
// writes reads back as the same database. Lookups take any text, UTF-8 or not.

#include "localization/LanguageDatabase.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace overmatch;

namespace {

void Check(bool promise) {
    if (!promise) __builtin_trap();
}

void CheckCounter(const LanguageDatabase& db) {
    Check(db.successfullDownloaded() >= 0);
    Check(static_cast<std::size_t>(db.successfullDownloaded()) <= db.GetList().size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)LanguageDatabase::LowerCase(text);
    Log log;
    std::string error;
    auto db = LanguageDatabase::Parse(text, log, error);
    if (!db) {
        Check(!error.empty());
        return 0;
    }
    CheckCounter(*db);
    const std::string written = db->Serialize();
    auto again = LanguageDatabase::Parse(written, log, error);
    Check(again.has_value());
    Check(again->Serialize() == written);
    for (const Word& word : db->GetDB()) (void)db->Meaning(word.word, Languages::Urdu);
    const int index = size > 0 ? static_cast<int>(static_cast<std::int8_t>(data[0])) : 0;
    db->Add({index, std::string(text.substr(0, 8))});
    CheckCounter(*db);
    db->Remove(index, log);
    CheckCounter(*db);
    db->Remove(0, log);
    CheckCounter(*db);
    return 0;
}
