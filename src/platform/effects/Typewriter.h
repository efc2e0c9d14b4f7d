#pragma once
// Types a text into a Text label a few characters at a time (characters, not bytes: a
// letter of any script is never cut in half), optionally after a delay, in game time. A new
// text replaces the one being typed; Stop leaves what has been typed so far. Typing stops
// with its object's deactivation, like every routine.

#include "platform/engine/core/Component.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/engine/widgets/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace overmatch {

class Typewriter : public Component {
public:
    static constexpr std::string_view kKindName = "Typewriter";

    Ref<Text> text;                  // empty: the Text on this object
    float charactersPerSecond = 40;  // the default speed

    // Clears the label and types `value` at the default speed, at once.
    void Type(const std::string& value);
    // After `delay` seconds of game time, at `speed` characters per second (the default when
    // not given). A speed that is not positive shows the whole text at once.
    void Type(const std::string& value, double delay, std::optional<float> speed = std::nullopt);
    void Stop();

    bool isTyping() const { return typing_; }
    // The last text asked for has been typed to its end.
    bool isFinished() const { return finished_; }
    // The label typed into: `text`, else the Text on this object; null when there is none.
    Text* label() const;

    void OnDisable() override { typing_ = false; }

    static void Reflect(Reflector<Typewriter>& r) {
        r.Field("text", &Typewriter::text)
            .Field("charactersPerSecond", &Typewriter::charactersPerSecond)
            .Handler("Type", static_cast<void (Typewriter::*)(const std::string&)>(&Typewriter::Type))
            .Handler("Stop", &Typewriter::Stop);
    }

private:
    Routine Typing(std::string value, double delay, float speed, std::uint64_t run);

    std::uint64_t run_ = 0;  // bumped by every Type and Stop: older routines end
    bool typing_ = false;
    bool finished_ = false;
};

}  // namespace overmatch
