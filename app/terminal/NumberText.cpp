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

// For a number's text that from_chars found beyond double: whether it is too near 0 rather than
// too large, by the order of magnitude its digits and exponent give.
bool BelowDoubleRange(std::string_view text) {
    const std::size_t e = text.find_first_of("eE");
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = text.substr(e + 1);
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
        // An exponent beyond long long says by its sign alone which way the number goes.
        if (ec != std::errc()) return !digits.empty() && digits.front() == '-';
    }
    std::string_view mantissa = text.substr(0, e);
    if (!mantissa.empty() && mantissa.front() == '-') mantissa.remove_prefix(1);
    const std::size_t dot = std::min(mantissa.find('.'), mantissa.size());
    const std::string_view whole = mantissa.substr(0, dot);
    const std::size_t firstDigit = whole.find_first_not_of('0');
    long long order = 0;
    if (firstDigit != std::string_view::npos) {
        order = static_cast<long long>(whole.size() - firstDigit) - 1;
    } else {
        const std::string_view fraction = mantissa.substr(std::min(dot + 1, mantissa.size()));
        order = -static_cast<long long>(std::min(fraction.find_first_not_of('0'), fraction.size())) - 1;
    }
    // The exponent is bounded far beyond double's range, where its sign alone decides, so the
    // sum cannot overflow whatever the text's length.
    constexpr long long kFar = 1LL << 40;
    return std::clamp(exponent, -kFar, kFar) + order < 0;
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
    if (text.empty() || end != text.data() + text.size()) return std::nullopt;
    // Rounded to the nearest double, as a float is to the nearest float: 1e-400 reads as 0.
    if (ec == std::errc::result_out_of_range && BelowDoubleRange(text))
        return text.front() == '-' ? -0.0 : 0.0;
    if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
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
