#include "terminal/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace overmatch {
namespace {

template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

bool IsDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<int> ParseInt(std::string_view text) { return ParseWhole<int>(text); }

std::optional<std::uint64_t> ParseUnsigned(std::string_view text) {
    // from_chars would read "-1" as an error already, but say so for any sign.
    if (!text.empty() && text.front() == '-') return std::nullopt;
    return ParseWhole<std::uint64_t>(text);
}

std::optional<double> ParseFiniteDouble(std::string_view text) {
    double value = 0;
    auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> ParseFiniteFloat(std::string_view text) {
    auto value = ParseFiniteDouble(text);
    if (!value) return std::nullopt;
    // Read as a float directly: going through double would round twice, and would refuse the
    // texts that round down to the largest float.
    float single = 0;
    auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), single, std::chars_format::general);
    if (ec == std::errc() && end == text.data() + text.size() && std::isfinite(single)) return single;
    if (std::fabs(*value) < std::numeric_limits<float>::min()) return static_cast<float>(*value);
    return std::nullopt;
}

std::string FloatText(float value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string();
}

}  // namespace overmatch
