#include "ProfileText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace overmatch {
namespace {

TEST(ProfileValues, AreReadStrictlyByTheirType) {
    struct Case {
        std::string_view type, text;
        std::optional<PreferenceValue> value;  // nullopt: refused
    };
    const Case cases[] = {
        {"int", "100", 100},
        {"int", "-5", -5},
        {"int", "2147483647", 2147483647},
        {"int", "-2147483648", std::numeric_limits<int>::min()},
        {"int", "2147483648", std::nullopt},
        {"int", "-2147483649", std::nullopt},
        {"int", "12x", std::nullopt},
        {"int", "1.5", std::nullopt},
        {"int", " 1", std::nullopt},
        {"int", "+1", std::nullopt},
        {"int", "0x10", std::nullopt},
        {"int", "", std::nullopt},
        {"float", "1.3", 1.3f},
        {"float", "-2", -2.0f},
        {"float", "1e3", 1000.0f},
        {"float", "nan", std::nullopt},
        {"float", "inf", std::nullopt},
        {"float", "-infinity", std::nullopt},
        {"float", "1e39", std::nullopt},
        {"float", "1e400", std::nullopt},
        {"float", "1.3f", std::nullopt},
        {"float", "", std::nullopt},
        {"string", "Agent 47", std::string("Agent 47")},
        {"string", "", std::string()},
        {"string", "12", std::string("12")},
        {"bool", "1", std::nullopt},
    };
    for (const Case& c : cases) {
        std::string error;
        auto value = ParseProfileValue(c.type, c.text, error);
        EXPECT_EQ(value, c.value) << c.type << " " << c.text;
        EXPECT_EQ(error.empty(), c.value.has_value()) << c.type << " " << c.text;
    }
}

TEST(ProfileValues, ErrorsSayWhatIsExpected) {
    std::string error;
    ParseProfileValue("int", "12x", error);
    EXPECT_EQ(error, "\"12x\" is not an int: expected a whole decimal number from -2147483648 to 2147483647");
    ParseProfileValue("float", "nan", error);
    EXPECT_EQ(error, "\"nan\" is not a float: expected a finite number within float's range");
    ParseProfileValue("double", "1", error);
    EXPECT_EQ(error, "\"double\" is not a type: expected int, float or string");
}

TEST(ProfileListing, ShowsEachKeyWithItsTypeAndValue) {
    const std::vector<PreferenceEntry> entries{
        {"Cash", 150}, {"PlayerName", std::string("Agent \"7\"\n")}, {"Sensitivity", 1.3f}};
    EXPECT_EQ(ProfileToText(entries),
              "Cash int 150\n"
              "PlayerName string \"Agent \\\"7\\\"\\n\"\n"
              "Sensitivity float 1.3\n");
    EXPECT_EQ(ProfileToJson(entries)["entries"][2],
              (nlohmann::json{{"key", "Sensitivity"}, {"type", "float"}, {"value", 1.3f}}));
}

}  // namespace
}  // namespace overmatch
