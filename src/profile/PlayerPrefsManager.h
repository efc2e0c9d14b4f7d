#pragma once
// The one place that knows the key and encoding of everything the game remembers between runs.
// A light view over a PreferenceStore, which it does not own: every get reads the store and
// every set writes it at once, so two managers over one store always agree.
//
// Flags are ints: 3 means set, anything else (0, absent, 1, ...) means not set. Nothing is
// clamped or validated here; each reader decides what an odd value means.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/PreferenceStore.h"

namespace overmatch {

class PlayerPrefsManager {
public:
    static constexpr int FlagOn = 3;
    static constexpr bool IsOn(int flag) { return flag == FlagOn; }

    // Stored values that mean a choice, named once. Mode: the campaign; any other value is
    // team battle's, whose menus store 2. PvPType: the side in team battle (an unset 0 plays
    // the terrorists). Map: the story being played, or none chosen yet.
    static constexpr int CampaignMode = 1;
    static constexpr int TeamBattleMode = 2;
    static constexpr int AntiTerroristsSide = 1;
    static constexpr int TerroristsSide = 2;
    static constexpr int NoStoryMap = 0;
    static constexpr int StoryOneMap = 1;
    static constexpr int StoryTwoMap = 2;

    static constexpr std::string_view FirstRunPref = "TheFirstRun";
    static constexpr std::string_view IsGDPRSetPref = "IsGDPRSet";
    static constexpr std::string_view GDPRValuePref = "GDPRValue";
    static constexpr std::string_view AmbientSoundPref = "AmbientSound";
    static constexpr std::string_view AmbientMusicPref = "AmbientMusic";
    static constexpr std::string_view AmbientColorPref = "AmbientColor";
    static constexpr std::string_view QualityPref = "Quality";
    static constexpr std::string_view ResolutionPref = "Resolution";
    static constexpr std::string_view IsPlayerNameSetPref = "IsPlayerNameSet";
    static constexpr std::string_view PlayerNamePref = "PlayerName";
    static constexpr std::string_view CashPref = "Cash";
    static constexpr std::string_view EnemyKilledPred = "EnemyKilled";
    static constexpr std::string_view MapPref = "Map";
    static constexpr std::string_view ModePref = "Mode";
    static constexpr std::string_view PvPTypePref = "PvPType";
    static constexpr std::string_view CurrentLevelOfStoryOnePref = "CurrentLevelOfStoryOne";
    static constexpr std::string_view CurrentLevelOfStoryTwoPref = "CurrentLevelOfStoryTwo";
    static constexpr std::string_view LevelsOfStory_OnePref = "LevelsOfStory_One";
    static constexpr std::string_view LevelsOfStory_TwoPref = "LevelsOfStory_Two";
    static constexpr std::string_view CurrentlySelectedGunPref = "CurrentlySelectedGun";
    static constexpr std::string_view CurrentlySelectedCharacterType = "CurrentlySelectedCharacterTypePref";
    static constexpr std::string_view CurrentlySelectedAntiTerroristCharacterPref =
        "CurrentlySelectedAntiTerroristCharacter";
    static constexpr std::string_view UnlockAntiTerroristCharacterPref = "UnlockAntiTerroristCharacter";
    static constexpr std::string_view CurrentlySelectedTerroristCharacterPref =
        "CurrentlySelectedTerroristCharacter";
    static constexpr std::string_view UnlockTerroristCharacterPref = "UnlockTerroristCharacter";
    static constexpr std::string_view PvPCounterPref = "PvPCounter";
    static constexpr std::string_view UnlockGunsPref = "UnlockGun";
    static constexpr std::string_view RateGamePref = "RateGame";
    static constexpr std::string_view SensitivityPref = "Sensitivity";
    static constexpr std::string_view FarPref = "FAR";
    static constexpr std::string_view ShowLevelsOrHomePref = "ShowLevelsOrHome";
    static constexpr std::string_view EnergyPref = "Energy";
    static constexpr std::string_view GameDifficultyPref = "GameDifficulty";
    static constexpr std::string_view LanguagePref = "Language";
    static constexpr std::string_view ShowLanguagePref = "ShowLanguage";

    explicit PlayerPrefsManager(PreferenceStore& store) : store_(store) {}

    // Getters read 0, 0.0 or "" for an absent key, and also after a failed read (the store logs it).
    // nullopt when the read failed, so start-up never takes a failed read for a new profile and erases it.
    std::optional<int> TryGetFirstRun() const;

    int GetFirstRun() const { return Int(FirstRunPref); }
    void SetFirstRun(int value) { Set(FirstRunPref, value); }
    int GetIsGDPRSet() const { return Int(IsGDPRSetPref); }
    void SetIsGDPRSet(int value) { Set(IsGDPRSetPref, value); }
    int GetGDPRValue() const { return Int(GDPRValuePref); }
    void SetGDPRValue(int value) { Set(GDPRValuePref, value); }
    int GetAmbientSound() const { return Int(AmbientSoundPref); }
    void SetAmbientSound(int value) { Set(AmbientSoundPref, value); }
    int GetAmbientMusic() const { return Int(AmbientMusicPref); }
    void SetAmbientMusic(int value) { Set(AmbientMusicPref, value); }
    int GetAmbientColor() const { return Int(AmbientColorPref); }
    void SetAmbientColor(int value) { Set(AmbientColorPref, value); }
    int GetQuality() const { return Int(QualityPref); }
    void SetQuality(int value) { Set(QualityPref, value); }
    int GetResolution() const { return Int(ResolutionPref); }
    void SetResolution(int value) { Set(ResolutionPref, value); }
    int GetIsPlayerNameSet() const { return Int(IsPlayerNameSetPref); }
    void SetIsPlayerNameSet(int value) { Set(IsPlayerNameSetPref, value); }
    std::string GetPlayerName() const { return store_.ReadString(PlayerNamePref).value; }
    void SetPlayerName(std::string_view name) { Set(PlayerNamePref, std::string(name)); }

    // The adding setters work in 64 bits and stop at the limits of int rather than wrapping.
    // When the current value cannot be read they change nothing: adding to a read-failure 0
    // would overwrite the real balance.
    int GetCash() const { return Int(CashPref); }
    // nullopt when the read failed, so a purchase never takes a failed read for a balance.
    std::optional<int> TryGetCash() const;
    void SetCash(int amount) { Add(CashPref, amount); }
    void DeductCash(int amount) { Add(CashPref, -static_cast<std::int64_t>(amount)); }
    int GetEnemyKilled() const { return Int(EnemyKilledPred); }
    void SetEnemyKilled(int amount) { Add(EnemyKilledPred, amount); }

    int GetMap() const { return Int(MapPref); }
    void SetSMap(int value) { Set(MapPref, value); }
    int GetMode() const { return Int(ModePref); }
    // nullopt when the read failed, so a reader that keeps the mode does not keep a failure.
    std::optional<int> TryGetMode() const;
    void SetMode(int value) { Set(ModePref, value); }
    int GetPvPType() const { return Int(PvPTypePref); }
    void SetPvPType(int value) { Set(PvPTypePref, value); }
    int GetCurrentLevelOfStoryOne() const { return Int(CurrentLevelOfStoryOnePref); }
    void SetCurrentLevelOfStoryOne(int value) { Set(CurrentLevelOfStoryOnePref, value); }
    int GetCurrentLevelOfStoryTwo() const { return Int(CurrentLevelOfStoryTwoPref); }
    void SetCurrentLevelOfStoryTwo(int value) { Set(CurrentLevelOfStoryTwoPref, value); }
    int GetLevelsOfStory_One() const { return Int(LevelsOfStory_OnePref); }
    void SetLevelsOfStory_One(int value) { Set(LevelsOfStory_OnePref, value); }
    int GetLevelsOfStory_Two() const { return Int(LevelsOfStory_TwoPref); }
    void SetLevelsOfStory_Two(int value) { Set(LevelsOfStory_TwoPref, value); }
    int GetCurrentlySelectedGun() const { return Int(CurrentlySelectedGunPref); }
    void SetCurrentlySelectedGun(int value) { Set(CurrentlySelectedGunPref, value); }
    int GetCurrentlySelectedCharacterType() const { return Int(CurrentlySelectedCharacterType); }
    void SetCurrentlySelectedCharacterType(int value) { Set(CurrentlySelectedCharacterType, value); }
    int GetCurrentlySelectedAntiTerroristCharacter() const {
        return Int(CurrentlySelectedAntiTerroristCharacterPref);
    }
    void SetCurrentlySelectedAntiTerroristCharacter(int value) {
        Set(CurrentlySelectedAntiTerroristCharacterPref, value);
    }
    int GetUnlockAntiTerroristCharacter(int index) const {
        return Int(ItemKey(UnlockAntiTerroristCharacterPref, index));
    }
    void SetUnlockAntiTerroristCharacter(int index, int value) {
        Set(ItemKey(UnlockAntiTerroristCharacterPref, index), value);
    }
    int GetCurrentlySelectedTerroristCharacter() const {
        return Int(CurrentlySelectedTerroristCharacterPref);
    }
    void SetCurrentlySelectedTerroristCharacter(int value) {
        Set(CurrentlySelectedTerroristCharacterPref, value);
    }
    int GetUnlockTerroristCharacter(int index) const {
        return Int(ItemKey(UnlockTerroristCharacterPref, index));
    }
    void SetUnlockTerroristCharacter(int index, int value) {
        Set(ItemKey(UnlockTerroristCharacterPref, index), value);
    }
    int GetPvPCounter() const { return Int(PvPCounterPref); }
    void SetPvPCounter(int value) { Set(PvPCounterPref, value); }
    int GetUnlockGun(int index) const { return Int(ItemKey(UnlockGunsPref, index)); }
    void SetUnlockGun(int index, int value) { Set(ItemKey(UnlockGunsPref, index), value); }
    int GetRateGame() const { return Int(RateGamePref); }
    void SetRateGame(int value) { Set(RateGamePref, value); }
    float GetSensitivity() const { return store_.ReadFloat(SensitivityPref).value; }
    void SetSensitivity(float value) { Set(SensitivityPref, value); }
    int GetFAR() const { return Int(FarPref); }
    void SetFAR(int value) { Set(FarPref, value); }
    int GetShowLevelsOrHomePref() const { return Int(ShowLevelsOrHomePref); }
    void SetShowLevelsOrHomePref(int value) { Set(ShowLevelsOrHomePref, value); }
    int GetEnergy() const { return Int(EnergyPref); }
    void SetEnergy(int value) { Set(EnergyPref, value); }
    int GetGameDifficulty() const { return Int(GameDifficultyPref); }
    void SetGameDifficulty(int value) { Set(GameDifficultyPref, value); }
    int GetLanguage() const { return Int(LanguagePref); }
    void SetLanguage(int value) { Set(LanguagePref, value); }
    int GetShowLanguage() const { return Int(ShowLanguagePref); }
    void SetShowLanguage(int value) { Set(ShowLanguagePref, value); }

    // Erases the whole store, not only the keys above, in one step.
    void DeleteAllData() { store_.DeleteAll(); }

private:
    // Per-item keys: the prefix and the index in decimal, e.g. "UnlockGun12".
    static std::string ItemKey(std::string_view prefix, int index);

    int Int(std::string_view key) const { return store_.ReadInt(key).value; }
    void Set(std::string_view key, PreferenceValue value) { store_.Write(key, value); }
    void Add(std::string_view key, std::int64_t amount);

    PreferenceStore& store_;
};

}  // namespace overmatch
