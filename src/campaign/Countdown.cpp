/*
 * Advance either runs the seconds down or, once they are used up, takes a minute; the alarm and
 * the end are then judged on the updated values.
 */
#include "campaign/Countdown.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace overmatch {

Countdown::Tick Countdown::Advance(float deltaTime) {
    Tick tick;
    if (seconds_ > 0) {
        seconds_ -= deltaTime;
        tick.shown = Text(minutes_, seconds_);
    } else {
        // From 2:00 this frame makes 1:59 and writes no text. With no minute left the 59 is put
        // back to zero, and the clock stays there.
        seconds_ = 59;
        if (minutes_ >= 1) {
            minutes_ -= 1;
        } else {
            seconds_ = 0;
            minutes_ = 0;
            tick.shown = "0:00";
        }
    }
    if (minutes_ <= 0 && seconds_ <= 10 && !alarmRaised_) {
        alarmRaised_ = true;
        tick.alarm = true;
    }
    tick.over = minutes_ <= 0 && seconds_ <= 0;
    return tick;
}

std::string Countdown::Text(float minutes, float seconds) {
    std::string minutesPart = fmt::format("{}", minutes);
    if (minutes < 10) minutesPart = "0" + minutesPart;
    const double whole = std::floor(std::max(seconds, 0.0f));
    std::string secondsPart = fmt::format("{:.0f}", whole);
    if (whole < 10) secondsPart = "0" + secondsPart;
    return minutesPart + ":" + secondsPart;
}

}  // namespace overmatch
