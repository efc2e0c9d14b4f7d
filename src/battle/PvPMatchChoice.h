#pragma once
// The match size chosen for the next match scene, held for the run of the program: the team
// battle menus store the size of the map the player picked before they load its scene, and
// the host stores the size its command line asks for. A match scene plays its own authored
// size while nothing is chosen.

#include "profile/MatchType.h"

#include <optional>
#include <string>
#include <string_view>

namespace overmatch {

struct PvPMatchChoice {
    std::optional<MatchType> matchType;

    // "2v2" ... "5v5", as a player names the sizes.
    static std::string NameOf(MatchType type) {
        const int size = TeamSizeOf(type);
        return std::to_string(size) + "v" + std::to_string(size);
    }
    static std::optional<MatchType> Parse(std::string_view name) {
        for (MatchType type : {MatchType::_2v2, MatchType::_3v3, MatchType::_4v4, MatchType::_5v5}) {
            if (name == NameOf(type)) return type;
        }
        return std::nullopt;
    }
};

}  // namespace overmatch
