// Reads arbitrary bytes as the translation endpoint's answer. Whatever the body, the reader must
// check every level before it reads the translation: a body that is not JSON is said to be so,
// and a translation is only ever a text found where the first segment's text stands.

#include "localization/TranslationAnswer.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace overmatch;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const TranslationAnswer answer = TranslationAnswer::Read(body);
    if (answer.text) {
        if (!answer.isJson) __builtin_trap();
        const auto top = nlohmann::json::parse(body);
        if (top.at(0).at(0).at(0).get<std::string>() != *answer.text) __builtin_trap();
    }
    return 0;
}
