#pragma once
// What the endpoint answered for one target: a JSON array whose first element is the list of
// segments, each a list whose first element is that segment's translation. Every level is
// checked before it is read, so an answer of any other shape is only an answer without a
// translation, and a body that is not JSON at all is a failed request.

#include <optional>
#include <string>
#include <string_view>

namespace overmatch {

class TranslationAnswer {
public:
    // False when the body is not JSON.
    bool isJson = false;
    // The first segment's text; nullopt when the answer holds none (absent, or not a text).
    std::optional<std::string> text;

    static TranslationAnswer Read(std::string_view body);
};

}  // namespace overmatch
