/*
 * Types by running a coroutine that rewrites the label each frame with a longer prefix of the
 * text. run_ links the routines to the public calls: Type and Stop raise it, and a routine holding
 * an older number ends when it next resumes. The prefix is counted in characters and then
 * converted to bytes.
 */
#include "platform/effects/Typewriter.h"

#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Text.h"

#include <cmath>
#include <cstddef>

namespace overmatch {
namespace {

// The byte length of the first `count` characters of UTF-8 `s` (all of it when shorter).
std::size_t PrefixBytes(const std::string& s, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < s.size(); ++n) {
        // Steps over the lead byte, then over its continuation bytes (10xxxxxx). For "é!", stored
        // as C3 A9 21, a count of 1 gives 2 bytes.
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

std::size_t CharacterCount(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

Text* Typewriter::label() const { return text ? text.Get() : GetComponent<Text>(); }

void Typewriter::Type(const std::string& value) { Type(value, 0); }

void Typewriter::Type(const std::string& value, double delay, std::optional<float> speed) {
    ++run_;
    typing_ = true;
    finished_ = false;
    if (Text* t = label()) t->text.clear();
    StartCoroutine(Typing(value, delay, speed.value_or(charactersPerSecond), run_));
    // An inactive object runs no routine (the engine logs it): nothing is being typed.
    if (!gameObject().activeInHierarchy()) typing_ = false;
}

void Typewriter::Stop() {
    ++run_;
    typing_ = false;
}

// Takes the text by value because the routine outlives the call that started it.
Routine Typewriter::Typing(std::string value, double delay, float speed, std::uint64_t run) {
    if (delay > 0) co_await Wait(delay);
    const std::size_t total = CharacterCount(value);
    double elapsed = 0;
    while (run == run_) {
        std::size_t shown = total;
        if (speed > 0) {
            double typed = std::floor(elapsed * speed);
            // Compared as doubles before the cast, so a huge product never reaches an integer
            // conversion. At speed 40, 0.06 seconds gives 2.4, so 2 characters show.
            if (typed < static_cast<double>(total)) shown = static_cast<std::size_t>(typed);
        }
        if (Text* t = label()) t->text.assign(value, 0, PrefixBytes(value, shown));
        if (shown == total) {
            typing_ = false;
            finished_ = true;
            co_return;
        }
        co_await NextFrame();
        elapsed += world().deltaTime();
    }
}

}  // namespace overmatch
