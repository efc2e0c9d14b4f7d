/*
 * Turns device requests into lines of a log kept in memory; OpenURL checks the address and records
 * either outcome, but opens nothing itself.
 */
#include "platform/services/RecordingDevice.h"

#include <cctype>

namespace overmatch {

void RecordingDevice::Vibrate() {
    ++vibrations_;
    calls_.push_back("vibrate");
}

bool RecordingDevice::OpenURL(const std::string& address) {
    auto colon = address.find(':');
    if (colon == std::string::npos || colon == 0) {
        calls_.push_back("refused " + address);
        return false;
    }
    std::string scheme = address.substr(0, colon);
    for (char& ch : scheme) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    bool controlFree = true;
    for (unsigned char ch : address) {
        if (ch < 0x20 || ch == 0x7f || ch == ' ') controlFree = false;
    }
    if (!schemes_.count(scheme) || !controlFree) {
        calls_.push_back("refused " + address);
        return false;
    }
    calls_.push_back("open " + address);
    return true;
}

void RecordingDevice::Quit() {
    NullDevice::Quit();
    calls_.push_back("quit");
}

}  // namespace overmatch
