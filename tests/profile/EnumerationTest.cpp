// The values of the shared enumerations that are stored in the profile, passed between
// screens or compared with numbers: they must never move.

#include "profile/AdMode.h"
#include "profile/CharacterType.h"
#include "profile/LanguageCodes.h"
#include "profile/Languages.h"
#include "profile/LevelProgressGameMode.h"
#include "profile/MatchType.h"
#include "profile/RewardedVideoType.h"

#include <gtest/gtest.h>

#include <string_view>

namespace overmatch {
namespace {

// One row of the table below. The name takes no part in the comparison; it is printed when a row
// fails, so the enumerator that moved can be told from the others.
struct Fixed {
    std::string_view name;
    int value;
    int expected;
};

// Turns enumerators of different types into int so that they fit one table. The static_cast works
// whether or not an enumeration is scoped.
template <typename E>
constexpr int V(E e) {
    return static_cast<int>(e);
}

TEST(Enumerations, KeepTheirFixedValues) {
    // The expected numbers are written out, not counted, so they stay put when an enumeration is
    // edited. An enumerator inserted before ForHealthKit would make its value 8 against the 7
    // expected here. One added at the end of an enumeration goes unnoticed until it gets a row.
    const Fixed table[] = {
        {"RewardedVideoType::None", V(RewardedVideoType::None), 0},
        {"RewardedVideoType::ForCashLevelSelect", V(RewardedVideoType::ForCashLevelSelect), 1},
        {"RewardedVideoType::ForCashMainMenu", V(RewardedVideoType::ForCashMainMenu), 2},
        {"RewardedVideoType::ForCashDoubleReward", V(RewardedVideoType::ForCashDoubleReward), 3},
        {"RewardedVideoType::FOrSkipLevel", V(RewardedVideoType::FOrSkipLevel), 4},
        {"RewardedVideoType::ForCharacterSelection", V(RewardedVideoType::ForCharacterSelection), 5},
        {"RewardedVideoType::ForGearSelection", V(RewardedVideoType::ForGearSelection), 6},
        {"RewardedVideoType::ForHealthKit", V(RewardedVideoType::ForHealthKit), 7},
        {"RewardedVideoType::ForPvPCharacterSelection", V(RewardedVideoType::ForPvPCharacterSelection), 8},
        {"RewardedVideoType::ForPvPMainMenu", V(RewardedVideoType::ForPvPMainMenu), 9},
        {"LevelProgressGameMode::NormalMode", V(LevelProgressGameMode::NormalMode), 0},
        {"LevelProgressGameMode::SurvivalMode", V(LevelProgressGameMode::SurvivalMode), 1},
        {"CharacterType::Terrorists", V(CharacterType::Terrorists), 0},
        {"CharacterType::AntiTerrorists", V(CharacterType::AntiTerrorists), 1},
        {"MatchType::_2v2", V(MatchType::_2v2), 0},
        {"MatchType::_3v3", V(MatchType::_3v3), 1},
        {"MatchType::_4v4", V(MatchType::_4v4), 2},
        {"MatchType::_5v5", V(MatchType::_5v5), 3},
        {"AdMode::TestMode", V(AdMode::TestMode), 0},
        {"AdMode::LiveMode", V(AdMode::LiveMode), 1},
    };
    for (const Fixed& f : table) EXPECT_EQ(f.value, f.expected) << f.name;
}

// One numbering: a language's code is the LanguageCodes value of the same number.
TEST(Enumerations, LanguagesAndTheirCodesShareOneNumbering) {
    // The order of the rows is the expectation: Arabic and ar must both be 0, English and en 3,
    // Urdu and ur 15. A new language belongs in the row of its number.
    const std::pair<Languages, LanguageCodes> table[] = {
        {Languages::Arabic, LanguageCodes::ar},     {Languages::Chinese, LanguageCodes::zh_CN},
        {Languages::Dutch, LanguageCodes::nl},      {Languages::English, LanguageCodes::en},
        {Languages::Filipino, LanguageCodes::tl},   {Languages::French, LanguageCodes::fr},
        {Languages::German, LanguageCodes::de},     {Languages::Hindi, LanguageCodes::hi},
        {Languages::Indonesian, LanguageCodes::id}, {Languages::Italian, LanguageCodes::it},
        {Languages::Japanese, LanguageCodes::ja},   {Languages::Portuguese, LanguageCodes::pt_BR},
        {Languages::Russian, LanguageCodes::ru},    {Languages::Spanish, LanguageCodes::es},
        {Languages::Turkish, LanguageCodes::tr},    {Languages::Urdu, LanguageCodes::ur},
    };
    int expected = 0;
    // Both values are held against the counter and not against each other, so a shift that moved
    // the two enumerations in step would still fail.
    for (const auto& [language, code] : table) {
        EXPECT_EQ(V(language), expected);
        EXPECT_EQ(V(code), expected);
        ++expected;
    }
}

}  // namespace
}  // namespace overmatch
