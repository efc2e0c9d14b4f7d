#pragma once
// One entry of the language database: a source text and the languages it is to be translated
// into, waiting for the authoring tool or already translated.

#include <cstdint>
#include <string>

namespace overmatch {

struct LanguageData {
    // Bit i asks for a translation into the language of value i; only bits 0 to 15 are read.
    std::int64_t translatedTo = 0;
    std::string word;
};

}  // namespace overmatch
