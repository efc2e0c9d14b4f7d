// The interface localization as a scene uses it: texts localized through the language manager
// from the shipped database or a small one, the language panel, the language button and the
// manager's one-instance rule.

#include "ads/AnalyticsEvents.h"
#include "localization/FontFix.h"
#include "localization/LanguageManager.h"
#include "localization/LanguageSelectManager.h"
#include "localization/LocalizationButton.h"
#include "localization/LocalizationText.h"
#include "localization/Testing.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/media/AudioRecord.h"
#include "platform/services/AnalyticsServices.h"
#include "platform/services/CodePoints.h"
#include "platform/services/MemoryAnalyticsSink.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "platform/services/TempDirectory.h"
#include "profile/ProfileServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace overmatch {
namespace {

using test::CodePointsOf;
using test::Utf8Of;

// Puts labels into a small world and checks the text they show after the language manager has
// looked it up. SetUp gives the world a preference store and an analytics sink in memory and
// points the manager at the shipped content; tests with their own database redirect that directory
// before they add a manager. A label localizes itself when it becomes active, from the stored
// language at that moment, so the language is set before the label is added. Later changes reach
// it through InitLocalizeText, the language panel or a new activation. The last test needs no
// world and compares the shipped scenes with the shipped database directly.
class InterfaceLocalizationTest : public ::testing::Test {
protected:
    World world;
    // Shared with the world's analytics state, so a test can read back what was sent.
    std::shared_ptr<MemoryAnalyticsSink> events = std::make_shared<MemoryAnalyticsSink>();

    void SetUp() override {
        world.State<ProfileServices>().store = std::make_shared<MemoryPreferenceStore>();
        world.State<AnalyticsServices>().sink = events;
        world.State<LanguageManagerStatics>().contentDirectory = OVERMATCH_SOURCE_DIR "/content";
    }

    LanguageManager& AddManager(const std::string& name = "LanguageManager") {
        return world.CreateObject(name).AddComponent<LanguageManager>();
    }
    // A label as the scenes author it: a Text and, beside it, the LocalizationText naming it.
    LocalizationText& AddLabel(const std::string& authored, bool active = true) {
        GameObject& label = world.CreateObject("Label");
        // Built while inactive, because activation triggers the localization and myText has to be
        // set by then. With active false the label stays as authored until a test switches it on.
        label.SetActive(false);
        Text& text = label.AddComponent<Text>();
        text.text = authored;
        LocalizationText& localized = label.AddComponent<LocalizationText>();
        localized.myText = &text;
        label.SetActive(active);
        return localized;
    }
    static std::string Shown(const LocalizationText& label) { return label.myText.Get()->text; }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events->events().begin(), events->events().end(), event));
    }
    // Counts lines, not occurrences: a line that holds the fragment twice counts once.
    int LogCount(std::string_view fragment) {
        return static_cast<int>(std::count_if(
            world.log().Lines().begin(), world.log().Lines().end(),
            [&](const LogLine& line) { return line.text.find(fragment) != std::string::npos; }));
    }
};

TEST_F(InterfaceLocalizationTest, EveryLanguageShowsTheShippedMeaningOfALabel) {
    AddManager();
    struct Case {
        int stored;
        const char* shown;  // code points when Arabic or Urdu, the text otherwise
    };
    // Arabic and Urdu are expected in display order, left to right. For stored language 1 the
    // digits 0661 0662 come first and keep their own order, while the letters run backwards, so
    // the word's first letter, FE8D, stands last. Urdu has its own digits, 06F1 and 06F2.
    const Case cases[] = {
        {1, "0661 0662 0020 FEEF FEEE FE98 FEB4 FEE4 FEDF FE8D"},
        {2, "第12关"},
        {3, "Level 12"},
        {4, "Level 12"},
        {5, "Antas 12"},
        {6, "Niveau 12"},
        {7, "Level 12"},
        {8, "स्तर 12"},
        {9, "Level 12"},
        {10, "Livello 12"},
        {11, "レベル12"},
        {12, "Fase 12"},
        {13, "Уровень 12"},
        {14, "Nivel 12"},
        {15, "Seviye 12"},
        {16, "06F1 06F2 0020 FEDD FEEE FBFF FEDF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs(world).SetLanguage(c.stored);
        // Authored with other capitals than the entry: the key is the lower case.
        LocalizationText& label = AddLabel("LEVEL 12");
        const bool shaped = c.stored == 1 || c.stored == 16;
        EXPECT_EQ(shaped ? CodePointsOf(Shown(label)) : Shown(label), c.shown);
        // The preference counts from 1 and the enum from 0: stored 6 is enum value 5, French.
        EXPECT_EQ(label.currentLanguage, static_cast<Languages>(c.stored - 1));
    }
}

TEST_F(InterfaceLocalizationTest, ArabicAndUrduMeaningsAreShapedForDisplay) {
    test::TempDirectory dir;
    std::filesystem::create_directories(dir / "pack/LanguageDB");
    struct Case {
        const char* source;
        Languages language;
        const char* meaning;
        const char* shown;
    };
    // Meanings are in reading order, shown texts in display order with each letter in its joined
    // form. In "marks" the six vowel marks drop out. In "lam-alef" every lam and alef pair becomes
    // one ligature, FEFB alone and FEFC after a joining letter. In "latin first" the word Level
    // keeps its direction but moves to the right of the Arabic, and 12 becomes 0661 0662. In "two
    // lines" each line is turned round by itself, so the first stays first.
    const Case cases[] = {
        {"marks", Languages::Arabic, "0645 064E 0631 0652 062D 064E 0628 064B 0627 0020 0628 0650 0643 064E",
         "FEDA FE91 0020 FE8E FE92 FEA3 FEAE FEE3"},
        {"lam-alef", Languages::Arabic,
         "0644 0627 0020 0644 0623 0020 0644 0625 0020 0644 0622 0020 0633 0644 0627",
         "FEFC FEB3 0020 FEF5 0020 FEF9 0020 FEF7 0020 FEFB"},
        {"latin first", Languages::Arabic,
         "004C 0065 0076 0065 006C 0020 0031 0032 0020 0627 0644 0645 0633 062A 0648 0649",
         "FEEF FEEE FE98 FEB4 FEE4 FEDF FE8D 0020 004C 0065 0076 0065 006C 0020 0661 0662"},
        {"two lines", Languages::Arabic, "0633 0637 0631 0020 0623 0648 0644 000A 0633 0637 0631 0020 0032",
         "FEDD FEED FE83 0020 FEAE FEC4 FEB3 000A 0662 0020 FEAE FEC4 FEB3"},
        {"urdu letters", Languages::Urdu,
         "0679 06BE 06CC 06A9 0020 06C1 06D2 060C 0020 0031 0030 0020 0645 0646 0679 0020 0645 06CC 06BA",
         "FB9F FBFF FEE3 0020 FB67 FEE8 FEE3 0020 06F1 06F0 0020 060C FBAF FBA8 0020 FB8F FBFF FBAD FB68"},
        {"urdu hamza", Languages::Urdu,
         "0628 0691 0627 0020 0688 0627 06A9 0020 06AF 06BE 0631 060C 0020 0646 0642 0637 06C2 0020 0646 "
         "0638 0631",
         "FEAE FEC8 FEE7 0020 FBA7 FEC4 FED8 FEE7 0020 060C FEAE FBAD FB94 0020 FB8E FE8D FB88 0020 FE8D "
         "FB8D FE91"},
        {"urdu yeh with hamza and fatha", Languages::Urdu, "06CC 0654 064E 06D2", "FBAF FE8B"},
    };
    nlohmann::json database = {{"sourceLanguage", "English"},
                               {"data", nlohmann::json::array()},
                               {"database", nlohmann::json::array()}};
    for (const Case& c : cases) {
        const char* name = c.language == Languages::Urdu ? "Urdu" : "Arabic";
        // The extra pair of braces makes wordTranslation an array holding one object, the shape
        // the database has. The words are in lower case already, since that is the key a label
        // looks up.
        database["database"].push_back(
            {{"word", c.source}, {"wordTranslation", {{{"country", name}, {"meaning", Utf8Of(c.meaning)}}}}});
    }
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the manager needs it.
    std::ofstream(dir / "pack/LanguageDB/LanguageDatabase.json") << database.dump();
    world.State<LanguageManagerStatics>().contentDirectory = dir / "pack";
    AddManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        Prefs(world).SetLanguage(static_cast<int>(c.language) + 1);
        EXPECT_EQ(CodePointsOf(Shown(AddLabel(c.source))), c.shown);
    }
}

TEST_F(InterfaceLocalizationTest, AStoredLanguageOutsideTheSixteenShowsEnglishAndIsLoggedOnce) {
    AddManager();
    // The values just below and just above the valid range of 1 to 16.
    for (int stored : {0, 17}) {
        SCOPED_TRACE(stored);
        Prefs(world).SetLanguage(stored);
        for (int label = 0; label < 2; ++label) {
            LocalizationText& text = AddLabel("Main menu");
            // The capital M shows that this is the English meaning from the database; the fallback
            // for a missing meaning would be "main menu".
            EXPECT_EQ(Shown(text), "Main menu");
            EXPECT_EQ(text.currentLanguage, Languages::English);
        }
        // Two labels met the bad value but one line was logged. The count is per value, so 17 gets
        // its own line after 0.
        EXPECT_EQ(LogCount(fmt::format("the stored language {} is none of 1 to 16", stored)), 1);
        // The fallback applies to what is shown; the stored number is left as it was.
        EXPECT_EQ(Prefs(world).GetLanguage(), stored);
    }
}

TEST_F(InterfaceLocalizationTest, AMissingDatabaseIsLoggedOnceAndTextsShowTheirLowerCase) {
    test::TempDirectory dir;
    world.State<LanguageManagerStatics>().contentDirectory = dir / "nowhere";
    AddManager();
    Prefs(world).SetLanguage(6);
    EXPECT_EQ(Shown(AddLabel("Main Menu")), "main menu");
    // Lower-casing has to reach beyond ASCII: É becomes é.
    EXPECT_EQ(Shown(AddLabel("ÉQUIPE")), "équipe");
    // Two labels asked, yet the failed load is reported a single time.
    EXPECT_EQ(LogCount("the language database"), 1);
}

TEST_F(InterfaceLocalizationTest, AnEmptyOrMissingMeaningShowsTheLowerCaseSource) {
    test::TempDirectory dir;
    std::filesystem::create_directories(dir / "pack/LanguageDB");
    // One record has an empty French meaning, and two differ only in the capitals of their word
    // and meaning, which tells which of them a lookup finds.
    std::ofstream(dir / "pack/LanguageDB/LanguageDatabase.json") << R"({"database": [
        {"word": "empty", "wordTranslation": [{"country": "French", "meaning": ""}]},
        {"word": "German Only", "wordTranslation": [{"country": "German", "meaning": "Nur deutsch"}]},
        {"word": "german only", "wordTranslation": [{"country": "German", "meaning": "Nur Deutsch"}]}]})";
    world.State<LanguageManagerStatics>().contentDirectory = dir / "pack";
    AddManager();
    Prefs(world).SetLanguage(6);
    EXPECT_EQ(Shown(AddLabel("Empty")), "empty");
    // The language is French here and the record has German alone, so the label falls back to its
    // own text in lower case.
    EXPECT_EQ(Shown(AddLabel("German ONLY")), "german only");
    Prefs(world).SetLanguage(7);
    // The entry stored with capitals is never found; the lower-case one is.
    EXPECT_EQ(Shown(AddLabel("German ONLY")), "Nur Deutsch");
}

// A label keeps what it resolved its text to; a later manager's database holds other records,
// where the row of the first database's "play" is another text.
TEST_F(InterfaceLocalizationTest, ALabelLocalizedByOneManagerIsLocalizedAfreshByTheNext) {
    test::TempDirectory dir;
    // Writes a database with the given records under its own directory and makes it the one the
    // next manager loads.
    const auto pack = [&](const std::string& name, const std::string& records) {
        std::filesystem::create_directories(dir / name / "LanguageDB");
        std::ofstream(dir / name / "LanguageDB/LanguageDatabase.json")
            << R"({"database": [)" + records + "]}";
        world.State<LanguageManagerStatics>().contentDirectory = dir / name;
    };
    pack("first", R"({"word": "play", "wordTranslation": [{"country": "French", "meaning": "Jouer"}]})");
    LanguageManager& first = AddManager("First");
    Prefs(world).SetLanguage(6);
    LocalizationText& label = AddLabel("Play");
    EXPECT_EQ(Shown(label), "Jouer");

    world.Destroy(first.gameObject());
    // Destruction is complete only after the step. Until then the first manager is still the
    // remembered one, and the second would remove itself as a duplicate.
    world.Step();
    pack("second", R"({"word": "back", "wordTranslation": [{"country": "French", "meaning": "Retour"}]},
                      {"word": "play", "wordTranslation": [{"country": "French", "meaning": "Lancer"}]})");
    AddManager("Second");
    label.InitLocalizeText();
    // "play" was record 0 in the first database and is record 1 here. A position kept from before
    // would lead to "back" and show "Retour".
    EXPECT_EQ(Shown(label), "Lancer");
}

TEST_F(InterfaceLocalizationTest, WithoutAManagerTextsKeepTheirAuthoredText) {
    Prefs(world).SetLanguage(6);
    // Without a manager the capitals stay, unlike with a manager whose database is missing, where
    // the text turns to lower case.
    EXPECT_EQ(Shown(AddLabel("Main menu")), "Main menu");
    EXPECT_TRUE(
        world.log().Contains("<color=green> The Object  LanguageManager Not Created as Singleton </color>"));
}

TEST_F(InterfaceLocalizationTest, ALaterManagerDestroysItselfOnlyWhileAnotherIsRemembered) {
    LanguageManager& first = AddManager("First");
    // The manager registers itself as it is added; no step is needed.
    EXPECT_EQ(LanguageManager::instance(world), &first);
    AddManager("Second");
    world.Step();
    // The whole object goes, not just its component, and the first manager stays the remembered
    // one.
    EXPECT_EQ(world.Find("Second"), nullptr);
    EXPECT_EQ(LanguageManager::instance(world), &first);
    EXPECT_TRUE(world.log().Contains("[Singelton]Destroying: Second New InstanceID :"));

    world.Destroy(first.gameObject());
    world.Step();
    LanguageManager& third = AddManager("Third");
    world.Step();
    // With the first one destroyed nothing is remembered any more, so the third stays and takes
    // its place.
    ASSERT_NE(world.Find("Third"), nullptr);
    EXPECT_EQ(LanguageManager::instance(world), &third);
}

TEST_F(InterfaceLocalizationTest, TheLanguagePanelRelocalizesEveryActiveTextAtOnce) {
    // The panel's events reach the sink through this component, so without it the counts below
    // would stay at 0.
    world.CreateObject("Analytics").AddComponent<AnalyticsEvents>();
    AddManager();
    Prefs(world).SetLanguage(4);
    GameObject& panel = world.CreateObject("LanguagePanel");
    LanguageSelectManager& select = panel.AddComponent<LanguageSelectManager>();
    select.languagePanel = &panel;
    select.buttonAudioSource = &world.CreateObject("Click").AddComponent<AudioSource>();
    LocalizationText& play = AddLabel("Play");
    LocalizationText& back = AddLabel("Back");
    // Inactive from the start, so changing the language must pass it by until it is switched on.
    LocalizationText& hidden = AddLabel("Settings", false);

    select.SetLanguage(6);
    EXPECT_EQ(Shown(play), "Jouer");
    EXPECT_EQ(Shown(back), "Retour");
    EXPECT_EQ(Shown(hidden), "Settings");
    select.SetLanguage(7);
    EXPECT_EQ(Shown(play), "Spielen");
    // One event for each of the two accepted choices, 6 and 7.
    EXPECT_EQ(Count("Open_Language_Panel"), 2);
    hidden.gameObject().SetActive(true);
    // Activation localizes with the language stored now, 7, and not with the one in force when the
    // label was made.
    EXPECT_EQ(Shown(hidden), "Einstellungen");

    // 17 is refused as a whole: neither the preference nor the event count moves.
    select.SetLanguage(17);
    EXPECT_EQ(Prefs(world).GetLanguage(), 7);
    EXPECT_EQ(Count("Open_Language_Panel"), 2);

    select.OkButton();
    EXPECT_FALSE(panel.activeSelf());
    // One sound in the whole test, although three choices and the OK button went before.
    EXPECT_EQ(world.State<AudioRecord>().entries.size(), 1u);
}

TEST_F(InterfaceLocalizationTest, TheLanguageButtonAnimatesOnEveryActivationUntilSeen) {
    GameObject& button = world.CreateObject("Language");
    // Inactive until anim is assigned, so that the first activation already finds its animator.
    button.SetActive(false);
    Animator& animator = button.AddComponent<Animator>();
    button.AddComponent<LocalizationButton>().anim = &animator;
    auto starts = [&] {
        return std::count_if(animator.calls().begin(), animator.calls().end(),
                             [](const Animator::Call& call) { return call.name == "Start"; });
    };
    for (int activation = 1; activation <= 2; ++activation) {
        button.SetActive(true);
        button.SetActive(false);
        // One more "Start" per activation: 1 after the first, 2 after the second.
        EXPECT_EQ(starts(), activation);
    }
    button.GetComponent<LocalizationButton>()->LanguageSeen();
    EXPECT_EQ(Prefs(world).GetShowLanguage(), PlayerPrefsManager::FlagOn);
    button.SetActive(true);
    // The third activation adds none, because LanguageSeen has set the flag.
    EXPECT_EQ(starts(), 2);
}

TEST_F(InterfaceLocalizationTest, TheTestPanelLooksAMeaningUpAndFontFixForcesItsFont) {
    AddManager();
    // The panel is active from the beginning, yet its fields can be filled in one after another,
    // since the list is filled and the button connected by the step below.
    GameObject& panel = world.CreateObject("Testing");
    Testing& testing = panel.AddComponent<Testing>();
    testing._getMeaning = &world.CreateObject("Get").AddComponent<Button>();
    testing._word = &world.CreateObject("Word").AddComponent<InputField>();
    testing._meaning = &world.CreateObject("Meaning").AddComponent<Text>();
    testing._languages = &world.CreateObject("Languages").AddComponent<Dropdown>();
    world.Step();
    ASSERT_EQ(testing._languages.Get()->options().size(), 16u);
    // The dropdown counts from 0 as the enum does: 13 is Spanish here, while the preference would
    // store 14.
    EXPECT_EQ(testing._languages.Get()->options()[13], "Spanish");
    testing._word.Get()->SetText("Exit");
    testing._languages.Get()->SetValue(13);
    testing._getMeaning.Get()->Click();
    EXPECT_EQ(testing._meaning.Get()->text, "Salir");

    GameObject& label = world.CreateObject("Label");
    // FontFix must find its Text and its font name when it is activated, so both are in place
    // first.
    label.SetActive(false);
    label.AddComponent<Text>();
    label.AddComponent<FontFix>().theFont = "NotoNaskhArabic";
    label.SetActive(true);
    EXPECT_EQ(label.GetComponent<Text>()->font, "NotoNaskhArabic");
}

// Every text a shipped scene localizes has a meaning in each of the sixteen languages, so no
// player ever sees a lower-case source.
TEST(ShippedLanguageDatabase, HoldsEveryLocalizedLabelOfEveryScene) {
    const std::filesystem::path content = OVERMATCH_SOURCE_DIR "/content";
    Log log;
    std::string error;
    const auto database = LanguageDatabase::Load(LanguageDatabase::PathIn(content), log, error);
    ASSERT_TRUE(database) << error;
    int labels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(content / "scenes")) {
        const auto scene = nlohmann::json::parse(std::ifstream(entry.path()));
        // Texts and the labels that refer to them are collected first and compared afterwards,
        // because a label may name a Text that comes later in the walk.
        std::map<std::string, std::string> texts;
        std::vector<std::pair<std::string, std::string>> localized;
        // A std::function, so that the lambda can call itself for the children.
        std::function<void(const nlohmann::json&, const std::string&)> walk =
            [&](const nlohmann::json& object, const std::string& parent) {
                // Paths are joined with slashes and have no leading one, for example
                // Canvas/Home/Play, so they can be compared with the path a label gives in myText.
                const std::string path =
                    parent.empty() ? object.value("name", "") : parent + "/" + object.value("name", "");
                for (const auto& component : object.value("components", nlohmann::json::array())) {
                    if (component["kind"] == "Text") texts[path] = component.value("text", "");
                    if (component["kind"] == "LocalizationText")
                        localized.emplace_back(path, component.value("myText", ""));
                }
                for (const auto& child : object.value("children", nlohmann::json::array())) walk(child, path);
            };
        for (const auto& root : scene["objects"]) walk(root, "");
        for (const auto& [path, target] : localized) {
            SCOPED_TRACE(entry.path().filename().string() + ": " + path);
            // Stops the test here, since the lookup below would otherwise insert an empty text for
            // the unknown path and check that instead.
            ASSERT_TRUE(texts.count(target)) << "its text is not a Text of the scene";
            ++labels;
            // Enum values 0 to 15, one below the stored numbers.
            for (int language = 0; language < 16; ++language) {
                EXPECT_TRUE(database->Meaning(texts[target], static_cast<Languages>(language)))
                    << texts[target] << " in language " << language;
            }
        }
    }
    // Guards against an empty success: if the walk found no labels, for instance after a change of
    // the scene format, every check above would be skipped.
    EXPECT_GT(labels, 200);
}

}  // namespace
}  // namespace overmatch
