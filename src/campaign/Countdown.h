#pragma once
// A level's countdown in minutes and seconds. The clock lives in its controller's authored
// fields (content sets the time, the inspector shows it running), so a Countdown is a view of
// them for one call: it advances the clock and says what the clock shows, when the alarm of the
// last ten seconds is due (once) and when time is up. The controller plays the sounds and shows
// the result.
//
// Depends on nothing of the game.

#include <optional>
#include <string>

namespace overmatch {

class Countdown {
public:
    struct Tick {
        std::optional<std::string> shown;  // the clock's text, when this tick writes it
        bool alarm = false;                // the last ten seconds have begun
        bool over = false;                 // time is up
    };

    Countdown(float& minutes, float& seconds, bool& alarmRaised)
        : minutes_(minutes), seconds_(seconds), alarmRaised_(alarmRaised) {}

    // One frame of play. A whole minute is taken in a frame of its own, when the seconds have
    // run out; the frame that takes the seconds below zero shows them as "00".
    Tick Advance(float deltaTime);

    // "02:07": the minutes in their short form and the whole seconds, each with a leading zero
    // below ten.
    static std::string Text(float minutes, float seconds);

private:
    float& minutes_;
    float& seconds_;
    bool& alarmRaised_;
};

}  // namespace overmatch
