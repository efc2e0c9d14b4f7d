#pragma once
// Numbers from outside (command flags, script arguments, profile values), read strictly: the
// whole text must be the number, in decimal, with an optional minus sign; nothing is clamped.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace overmatch {

// Only the digits 0-9, at least one: how a script tells a number from a name.
bool IsDigits(std::string_view text);
// A whole number within 32 bits.
std::optional<int> ParseInt(std::string_view text);
// A whole number from 0 to 2^64 - 1.
std::optional<std::uint64_t> ParseUnsigned(std::string_view text);
// A finite number (1.5, -2, 1e3); nan, inf and values beyond double are refused. A number too
// near 0 for a double reads as the double nearest to it (1e-400 as 0).
std::optional<double> ParseFiniteDouble(std::string_view text);
// The same within float's range, rounded to the nearest float: the largest float's shortest
// text, 3.4028235e+38, is just above it and reads as it. A number too small for a float reads
// as the float nearest to it.
std::optional<float> ParseFiniteFloat(std::string_view text);

// The shortest text that ParseFiniteFloat reads back as the same float: 1.3, not 1.2999999523.
std::string FloatText(float value);

}  // namespace overmatch
