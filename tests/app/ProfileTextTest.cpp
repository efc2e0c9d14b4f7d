/*
 * Checks the text forms of profile values in both directions: parsing what a user types for a
 * given type, and listing stored entries as text or JSON. The two meet in the last test, where
 * each float that was shown is parsed again and must give the same bits. Parsing reports a refusal
 * twice, by an empty optional and by a message in the caller's string.
 */
#include "terminal/ProfileText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>

namespace overmatch {
namespace {

TEST(ProfileValues, AreReadStrictlyByTheirType) {
    struct Case {
        std::string_view type, text;
        // Comparison covers the held type as well as the value, so "12" given as a string must not
        // come back as the int 12.
        std::optional<PreferenceValue> value;  // nullopt: refused
    };
    // The edges matter most here. 3.4028235e+38 rounds to the largest float, while 3.4028236e+38
    // lies past the halfway point to the next step and is refused. Too small is not an error:
    // 1e-50 becomes zero. The empty text is a value for a string only.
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
        {"float", "3.4028235e+38", std::numeric_limits<float>::max()},
        {"float", "-3.4028235e+38", -std::numeric_limits<float>::max()},
        {"float", "3.4028236e+38", std::nullopt},
        {"float", "1e-50", 0.0f},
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
        // A message is present exactly when the value is refused; the string is new for each case,
        // so no earlier message can leak in.
        EXPECT_EQ(error.empty(), c.value.has_value()) << c.type << " " << c.text;
    }
}

TEST(ProfileValues, ErrorsSayWhatIsExpected) {
    // One string serves all three calls, so each failure has to replace the previous message and
    // not add to it.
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
    // The quotes and the newline inside the name are escaped, which keeps one entry to one line.
    EXPECT_EQ(ProfileToText(entries),
              "Cash int 150\n"
              "PlayerName string \"Agent \\\"7\\\"\\n\"\n"
              "Sensitivity float 1.3\n");
    // The JSON number must equal the double 1.3. Simply widening 1.3f would give about 1.29999995
    // and fail.
    EXPECT_EQ(ProfileToJson(entries)["entries"][2],
              (nlohmann::json{{"key", "Sensitivity"}, {"type", "float"}, {"value", 1.3}}));
    // A key that would not read as one word is quoted, as `profile set` is given it.
    const std::vector<PreferenceEntry> odd{
        {"", 1}, {"my key", 2}, {"say\"so", 3}, {"tab\there", 4}, {"a\\b", 5}};
    EXPECT_EQ(ProfileToText(odd),
              "\"\" int 1\n"
              "\"my key\" int 2\n"
              "\"say\\\"so\" int 3\n"
              "\"tab\\there\" int 4\n"
              "\"a\\\\b\" int 5\n");
}

// Both forms show a float as the shortest text that reads back as it, and `profile set` takes
// back whatever was shown, bit for bit.
TEST(ProfileListing, ShowsAFloatAsItsShortestTextAndTakesBackWhatItShows) {
    struct Case {
        float value;
        std::string_view text;
    };
    // 16777217 has no float of its own and is stored as 16777216, so that is what is shown. The
    // smallest denormal needs just one digit, 1e-45, to be read back exactly.
    const Case cases[] = {
        {1.3f, "1.3"},
        {0.1f, "0.1"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {-std::numeric_limits<float>::max(), "-3.4028235e+38"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {-0.0f, "-0"},
        {1e16f, "1e+16"},
        {16777217.0f, "16777216"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<PreferenceEntry> entry{{"F", c.value}};
        EXPECT_EQ(ProfileToText(entry), "F float " + std::string(c.text) + "\n");
        const std::string json = ProfileToJson(entry)["entries"][0]["value"].dump();
        // The JSON spelling may differ from the plain text, for instance in how negative zero is
        // written, so both are parsed.
        for (const std::string& shown : {std::string(c.text), json}) {
            std::string error;
            auto back = ParseProfileValue("float", shown, error);
            ASSERT_TRUE(back.has_value()) << shown << ": " << error;
            // Bits are compared because -0.0 == 0.0 holds, and a lost sign would go unnoticed.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(*back)),
                      std::bit_cast<std::uint32_t>(c.value))
                << shown;
        }
    }
    EXPECT_EQ(ProfileToJson({{"Sensitivity", 1.3f}})["entries"][0]["value"].dump(), "1.3");
}

}  // namespace
}  // namespace overmatch
