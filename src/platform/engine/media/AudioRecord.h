#pragma once
// Every call made on the world's audio sources, in order: the headless stand-in for hearing
// them. Kept in the world's ProgramState (world.State<AudioRecord>()); the host prints the
// audible ones as "sound: click" and tests assert them.

#include <string>
#include <vector>

namespace overmatch {

enum class AudioAction { Play, Stop, PlayOneShot };

struct AudioRecord {
    struct Entry {
        std::string source;  // path of the source's object
        AudioAction action = AudioAction::Play;
        std::string clip;
        // Enabled, active, not muted, volume above zero: a player would hear it.
        bool audible = false;
        bool operator==(const Entry&) const = default;
    };

    std::vector<Entry> entries;
};

}  // namespace overmatch
