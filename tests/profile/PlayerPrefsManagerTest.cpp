/*
 * Runs PlayerPrefsManager against an in-memory store and looks at both sides of it: what the
 * getters return and which entries the store then holds. The larger tests walk tables of
 * member-function pointers, so a single loop body checks a whole family of accessors, and a new
 * accessor of that kind needs only a new row. Keys are mostly written out as literals, because
 * they name data already saved under them. Rows of a table share one store, so each pass empties
 * it first; separate tests share nothing.
 */
#include "profile/PlayerPrefsManager.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/services/MemoryPreferenceStore.h"

namespace overmatch {
namespace {

using Prefs = PlayerPrefsManager;

// GoogleTest builds a new fixture for each test, so a test starts with an empty store and a
// manager that has done nothing yet.
class PlayerPrefsManagerTest : public ::testing::Test {
protected:
    // The key is the only thing in the store and holds exactly this int.
    void ExpectOnlyKey(std::string_view key, int value) {
        auto entries = store_.Entries();
        ASSERT_TRUE(entries.has_value());
        // Guards the indexing below. A failed ASSERT returns from this helper alone, so the
        // calling loop still goes on to its next row.
        ASSERT_EQ(entries->size(), 1u);
        EXPECT_EQ((*entries)[0].key, key);
        EXPECT_EQ((*entries)[0].value, PreferenceValue(value));
    }

    // Declared before prefs_, which is constructed from it; members are initialised in declaration
    // order.
    MemoryPreferenceStore store_;
    Prefs prefs_{store_};
};

// One int preference: the manager's constant, the text it must equal, and the accessor pair that
// must use it.
struct IntPref {
    std::string_view constant;
    // Kept apart from the constant so that an edit to the constant's text fails the test instead
    // of silently moving the saved value to another key.
    std::string_view key;
    void (Prefs::*set)(int);
    int (Prefs::*get)() const;
};

// Each accessor must reach its own key, spelt exactly so, with nothing cached in between.
TEST_F(PlayerPrefsManagerTest, IntAccessorsReadAndWriteTheirKey) {
    // Names and keys do not line up everywhere: CurrentlySelectedCharacterType is stored with a
    // "Pref" ending, FarPref as "FAR", and SetSMap pairs with GetMap. The stored text is what
    // counts here.
    const IntPref table[] = {
        {Prefs::FirstRunPref, "TheFirstRun", &Prefs::SetFirstRun, &Prefs::GetFirstRun},
        {Prefs::IsGDPRSetPref, "IsGDPRSet", &Prefs::SetIsGDPRSet, &Prefs::GetIsGDPRSet},
        {Prefs::GDPRValuePref, "GDPRValue", &Prefs::SetGDPRValue, &Prefs::GetGDPRValue},
        {Prefs::AmbientSoundPref, "AmbientSound", &Prefs::SetAmbientSound, &Prefs::GetAmbientSound},
        {Prefs::AmbientMusicPref, "AmbientMusic", &Prefs::SetAmbientMusic, &Prefs::GetAmbientMusic},
        {Prefs::AmbientColorPref, "AmbientColor", &Prefs::SetAmbientColor, &Prefs::GetAmbientColor},
        {Prefs::QualityPref, "Quality", &Prefs::SetQuality, &Prefs::GetQuality},
        {Prefs::ResolutionPref, "Resolution", &Prefs::SetResolution, &Prefs::GetResolution},
        {Prefs::IsPlayerNameSetPref, "IsPlayerNameSet", &Prefs::SetIsPlayerNameSet,
         &Prefs::GetIsPlayerNameSet},
        {Prefs::MapPref, "Map", &Prefs::SetSMap, &Prefs::GetMap},
        {Prefs::ModePref, "Mode", &Prefs::SetMode, &Prefs::GetMode},
        {Prefs::PvPTypePref, "PvPType", &Prefs::SetPvPType, &Prefs::GetPvPType},
        {Prefs::CurrentLevelOfStoryOnePref, "CurrentLevelOfStoryOne", &Prefs::SetCurrentLevelOfStoryOne,
         &Prefs::GetCurrentLevelOfStoryOne},
        {Prefs::CurrentLevelOfStoryTwoPref, "CurrentLevelOfStoryTwo", &Prefs::SetCurrentLevelOfStoryTwo,
         &Prefs::GetCurrentLevelOfStoryTwo},
        {Prefs::LevelsOfStory_OnePref, "LevelsOfStory_One", &Prefs::SetLevelsOfStory_One,
         &Prefs::GetLevelsOfStory_One},
        {Prefs::LevelsOfStory_TwoPref, "LevelsOfStory_Two", &Prefs::SetLevelsOfStory_Two,
         &Prefs::GetLevelsOfStory_Two},
        {Prefs::CurrentlySelectedGunPref, "CurrentlySelectedGun", &Prefs::SetCurrentlySelectedGun,
         &Prefs::GetCurrentlySelectedGun},
        {Prefs::CurrentlySelectedCharacterType, "CurrentlySelectedCharacterTypePref",
         &Prefs::SetCurrentlySelectedCharacterType, &Prefs::GetCurrentlySelectedCharacterType},
        {Prefs::CurrentlySelectedAntiTerroristCharacterPref, "CurrentlySelectedAntiTerroristCharacter",
         &Prefs::SetCurrentlySelectedAntiTerroristCharacter,
         &Prefs::GetCurrentlySelectedAntiTerroristCharacter},
        {Prefs::CurrentlySelectedTerroristCharacterPref, "CurrentlySelectedTerroristCharacter",
         &Prefs::SetCurrentlySelectedTerroristCharacter, &Prefs::GetCurrentlySelectedTerroristCharacter},
        {Prefs::PvPCounterPref, "PvPCounter", &Prefs::SetPvPCounter, &Prefs::GetPvPCounter},
        {Prefs::RateGamePref, "RateGame", &Prefs::SetRateGame, &Prefs::GetRateGame},
        {Prefs::FarPref, "FAR", &Prefs::SetFAR, &Prefs::GetFAR},
        {Prefs::ShowLevelsOrHomePref, "ShowLevelsOrHome", &Prefs::SetShowLevelsOrHomePref,
         &Prefs::GetShowLevelsOrHomePref},
        {Prefs::EnergyPref, "Energy", &Prefs::SetEnergy, &Prefs::GetEnergy},
        {Prefs::GameDifficultyPref, "GameDifficulty", &Prefs::SetGameDifficulty, &Prefs::GetGameDifficulty},
        {Prefs::LanguagePref, "Language", &Prefs::SetLanguage, &Prefs::GetLanguage},
        {Prefs::ShowLanguagePref, "ShowLanguage", &Prefs::SetShowLanguage, &Prefs::GetShowLanguage},
    };
    for (const auto& pref : table) {
        SCOPED_TRACE(pref.key);
        // Without this the previous row's entry would remain and ExpectOnlyKey would count two.
        store_.DeleteAll();
        EXPECT_EQ(pref.constant, pref.key);
        // A key that was never written reads as 0.
        EXPECT_EQ((prefs_.*pref.get)(), 0);

        (prefs_.*pref.set)(-7);
        ExpectOnlyKey(pref.key, -7);
        EXPECT_EQ((prefs_.*pref.get)(), -7);

        // Changes the value behind the manager's back: a getter that remembered the -7 set above
        // would fail to return 1080.
        store_.Write(pref.key, 1080);
        EXPECT_EQ((prefs_.*pref.get)(), 1080);
    }
}

// A family of int preferences, one per item, whose accessors take the item's index first.
struct ItemPref {
    std::string_view constant;
    std::string_view prefix;
    void (Prefs::*set)(int, int);
    int (Prefs::*get)(int) const;
};

TEST_F(PlayerPrefsManagerTest, PerItemKeysArePrefixAndDecimalIndex) {
    const ItemPref table[] = {
        {Prefs::UnlockGunsPref, "UnlockGun", &Prefs::SetUnlockGun, &Prefs::GetUnlockGun},
        {Prefs::UnlockAntiTerroristCharacterPref, "UnlockAntiTerroristCharacter",
         &Prefs::SetUnlockAntiTerroristCharacter, &Prefs::GetUnlockAntiTerroristCharacter},
        {Prefs::UnlockTerroristCharacterPref, "UnlockTerroristCharacter", &Prefs::SetUnlockTerroristCharacter,
         &Prefs::GetUnlockTerroristCharacter},
    };
    for (const auto& pref : table) {
        EXPECT_EQ(pref.constant, pref.prefix);
        // 0 shows that the index is used without an offset, and 12 that two digits are appended as
        // they stand: "UnlockGun" becomes "UnlockGun12".
        for (auto [index, suffix] : {std::pair{0, "0"}, {5, "5"}, {12, "12"}}) {
            std::string key = std::string(pref.prefix) + suffix;
            SCOPED_TRACE(key);
            store_.DeleteAll();
            EXPECT_EQ((prefs_.*pref.get)(index), 0);
            (prefs_.*pref.set)(index, 3);
            ExpectOnlyKey(key, 3);
            EXPECT_EQ((prefs_.*pref.get)(index), 3);
            // The neighbouring item must stay unset: after index 5 is written, index 6 still reads
            // 0.
            EXPECT_EQ((prefs_.*pref.get)(index + 1), 0);
        }
    }
}

TEST_F(PlayerPrefsManagerTest, NameAndSensitivityKeepTheirTypes) {
    EXPECT_EQ(prefs_.GetPlayerName(), "");
    EXPECT_EQ(prefs_.GetSensitivity(), 0.0f);

    prefs_.SetPlayerName("Agent");
    prefs_.SetSensitivity(1.3f);

    EXPECT_EQ(store_.ReadString("PlayerName").value, "Agent");
    // Exact comparison is intended. 1.3 has no exact binary form, so a detour through rounded text
    // or an int could return a different float.
    EXPECT_EQ(store_.ReadFloat("Sensitivity").value, 1.3f);
    EXPECT_EQ(prefs_.GetPlayerName(), "Agent");
    EXPECT_EQ(prefs_.GetSensitivity(), 1.3f);
}

// One call of an adding setter: the stored value before it, the amount passed, and the value
// expected in the store afterwards.
struct Addition {
    const char* name;
    std::string_view key;
    // nullopt leaves the key absent, which is a different start from a stored 0.
    std::optional<int> before;
    void (Prefs::*op)(int);
    int amount;
    int after;
};

TEST_F(PlayerPrefsManagerTest, AddingSettersAddToTheStoredValueAndSaturate) {
    // SetCash and SetEnemyKilled add their argument, and DeductCash subtracts it, without stopping
    // at zero: 100 - 150 gives -50. Results past the int range stop at its end: INT_MAX - 10 plus
    // 100 gives INT_MAX. Deducting INT_MIN from 0 would be 2147483648, one more than an int holds,
    // so negating the amount as an int would overflow.
    const Addition table[] = {
        {"reward", Prefs::CashPref, 100, &Prefs::SetCash, 50, 150},
        {"zero reward", Prefs::CashPref, 100, &Prefs::SetCash, 0, 100},
        {"reward on a new profile", Prefs::CashPref, std::nullopt, &Prefs::SetCash, 100, 100},
        {"price above the cash", Prefs::CashPref, 100, &Prefs::DeductCash, 150, -50},
        {"reward at the top", Prefs::CashPref, INT_MAX - 10, &Prefs::SetCash, 100, INT_MAX},
        {"negative reward at the bottom", Prefs::CashPref, -5, &Prefs::SetCash, INT_MIN, INT_MIN},
        {"price at the bottom", Prefs::CashPref, INT_MIN + 10, &Prefs::DeductCash, 100, INT_MIN},
        {"deducting the lowest int", Prefs::CashPref, 0, &Prefs::DeductCash, INT_MIN, INT_MAX},
        {"first kill", Prefs::EnemyKilledPred, std::nullopt, &Prefs::SetEnemyKilled, 1, 1},
        {"next kill", Prefs::EnemyKilledPred, 41, &Prefs::SetEnemyKilled, 1, 42},
        {"kill at the top", Prefs::EnemyKilledPred, INT_MAX, &Prefs::SetEnemyKilled, 1, INT_MAX},
        {"first run adds nothing", Prefs::EnemyKilledPred, std::nullopt, &Prefs::SetEnemyKilled, 0, 0},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        store_.DeleteAll();
        if (row.before) store_.Write(row.key, *row.before);
        (prefs_.*row.op)(row.amount);
        // Requires an entry even when nothing was added: an amount of 0 on an absent key must
        // still write 0.
        ExpectOnlyKey(row.key, row.after);
    }
}

// A failed read must not look like a new profile (start-up would erase it) nor like zero
// cash or kills (adding to it would overwrite the real value).
TEST_F(PlayerPrefsManagerTest, FailedReadIsNeitherAnEmptyProfileNorZero) {
    // An empty store is a successful read of 0; nullopt is kept for a read that failed.
    EXPECT_EQ(prefs_.TryGetFirstRun(), 0);
    prefs_.SetFirstRun(3);
    prefs_.SetCash(100);
    prefs_.SetEnemyKilled(41);

    store_.SetFailReads(true);
    EXPECT_EQ(prefs_.TryGetFirstRun(), std::nullopt);
    // The plain getter flattens a failure to 0, so code that must tell the two apart has to call
    // TryGetFirstRun.
    EXPECT_EQ(prefs_.GetFirstRun(), 0);
    // These three calls must leave the store as it was. Were a failed read taken as 0, the cash
    // would end at -10 and the kills at 1.
    prefs_.SetCash(50);
    prefs_.DeductCash(10);
    prefs_.SetEnemyKilled(1);

    store_.SetFailReads(false);
    EXPECT_EQ(prefs_.TryGetFirstRun(), 3);
    EXPECT_EQ(prefs_.GetCash(), 100);
    EXPECT_EQ(prefs_.GetEnemyKilled(), 41);
}

// The manager keeps what it is given: no range check on the gun index, no floor under the cash. An
// unlock value of 1 is stored as it is, yet IsOn does not count it as on, while it does count 3.
TEST_F(PlayerPrefsManagerTest, ValuesAreStoredUnchecked) {
    prefs_.SetUnlockGun(2, 1);
    prefs_.SetCurrentlySelectedGun(999);
    prefs_.DeductCash(30);

    EXPECT_EQ(prefs_.GetUnlockGun(2), 1);
    EXPECT_FALSE(Prefs::IsOn(prefs_.GetUnlockGun(2)));
    EXPECT_TRUE(Prefs::IsOn(3));
    EXPECT_EQ(prefs_.GetCurrentlySelectedGun(), 999);
    EXPECT_EQ(prefs_.GetCash(), -30);
}

TEST_F(PlayerPrefsManagerTest, DeleteAllDataLeavesANewProfile) {
    prefs_.SetFirstRun(3);
    prefs_.SetPlayerName("Agent");
    prefs_.SetUnlockGun(4, 3);
    // Written past the manager, under a key it does not define, to show that DeleteAllData empties
    // the whole store and not just the manager's own keys.
    store_.Write("NotOurs", 1.0f);

    prefs_.DeleteAllData();

    EXPECT_EQ(prefs_.GetFirstRun(), 0);
    EXPECT_EQ(prefs_.TryGetFirstRun(), 0);
    auto entries = store_.Entries();
    ASSERT_TRUE(entries.has_value());
    EXPECT_TRUE(entries->empty());
}

}  // namespace
}  // namespace overmatch
