#pragma once
// The profile as the host prints it (`profile show`, the `profile` command in play) and the
// typed values `profile set` accepts.

#include "platform/services/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace overmatch {

// One line per key, in key order: `Cash int 100`, `PlayerName string "Agent"`; a key with a
// blank, a quote or an escape in it is quoted: `"my key" int 1`.
std::string ProfileToText(const std::vector<PreferenceEntry>& entries);
// {"entries": [{"key": "Cash", "type": "int", "value": 100}, ...]}
nlohmann::json ProfileToJson(const std::vector<PreferenceEntry>& entries);

// `type` is int, float or string. An int is a whole decimal number within 32 bits, a float a
// finite number within float's range; a string is taken as it is. nullopt with `error` set
// otherwise.
std::optional<PreferenceValue> ParseProfileValue(std::string_view type, std::string_view text,
                                                 std::string& error);

}  // namespace overmatch
