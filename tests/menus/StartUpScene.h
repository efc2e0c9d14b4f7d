#pragma once
// A small start-up scene for the menu tests, built as content would build it, and a profile
// store that records every write in order.
//
//   Splash      Splash (loading panel below; adsManager as the test sets it)
//   Canvas
//     Loading (inactive)   Bar: Image, Percent: Text
//
// The build list is "Start", then "Next" (one object "NextRoot"), so the start-up scene
// loads "Next".

#include "menus/Splash.h"
#include "platform/engine/content/FunctionSceneSource.h"
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Image.h"
#include "platform/engine/widgets/Text.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "profile/ProfileServices.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace overmatch::test {

// Keeps its values in memory and lists every change: "DeleteAll", "Cash=100", and a batch
// applied at once between "[" and "]". It can be told to crash: after that many changes every
// further one fails, as for a process killed at that point.
class RecordingPreferenceStore : public PreferenceStore {
public:
    PreferenceRead<PreferenceValue> Read(std::string_view key) override { return values.Read(key); }
    bool Write(std::string_view key, const PreferenceValue& value) override {
        if (Crashed()) return false;
        writes.push_back(Describe(key, value));
        return values.Write(key, value);
    }
    bool DeleteAll() override {
        if (Crashed()) return false;
        writes.push_back("DeleteAll");
        return values.DeleteAll();
    }
    bool Apply(const PreferenceChanges& changes) override {
        if (Crashed()) return false;
        writes.push_back("[");
        if (changes.eraseAll) writes.push_back("DeleteAll");
        for (const auto& e : changes.writes) writes.push_back(Describe(e.key, e.value));
        writes.push_back("]");
        return values.Apply(changes);
    }
    std::optional<std::vector<PreferenceEntry>> Entries() override { return values.Entries(); }

    MemoryPreferenceStore values;
    std::vector<std::string> writes;
    std::optional<int> changesBeforeCrash;

private:
    static std::string Describe(std::string_view key, const PreferenceValue& value) {
        return fmt::format("{}={}", key,
                           std::visit([](const auto& v) { return fmt::format("{}", v); }, value));
    }
    bool Crashed() {
        if (!changesBeforeCrash) return false;
        if (*changesBeforeCrash == 0) return true;
        --*changesBeforeCrash;
        return false;
    }
};

class StartUpSceneTest : public ::testing::Test {
protected:
    World world;
    std::shared_ptr<RecordingPreferenceStore> store = std::make_shared<RecordingPreferenceStore>();
    // Applied to the Splash before it joins the scene, so its start-up sees the settings.
    std::function<void(Splash&)> configure = [](Splash&) {};

    void SetUp() override {
        world.State<ProfileServices>().store = store;
        auto source = std::make_shared<FunctionSceneSource>();
        source->Add("Start", [this](World& w) {
            GameObject& root = w.CreateDetached("Splash");
            Splash& splash = root.AddComponent<Splash>();
            GameObject& canvas = w.CreateDetached("Canvas");
            GameObject& loading = w.CreateDetached("Loading", &canvas);
            loading.SetActive(false);
            splash.loadingScreen = loading;
            splash.loadingRadial = &w.CreateDetached("Bar", &loading).AddComponent<Image>();
            splash.loadingRadial->SetFillAmount(0.5f);
            splash.loadingText = &w.CreateDetached("Percent", &loading).AddComponent<Text>();
            splash.loadingText->text = "stale";
            configure(splash);
            return std::vector<GameObject*>{&root, &canvas};
        });
        source->Add("Next", [](World& w) { return std::vector<GameObject*>{&w.CreateDetached("NextRoot")}; });
        world.scenes().SetSource(source);
        world.scenes().SetBuildList({"Start", "Next"});
    }

    // Loads the start-up scene: the Splash's start-up runs as it is created.
    void StartUp() { ASSERT_TRUE(world.scenes().LoadNow("Start")); }

    PlayerPrefsManager prefs() { return Prefs(world); }
    Splash& splash() { return *world.Find("Splash")->GetComponent<Splash>(); }
    Image& bar() { return *world.Find("Canvas/Loading/Bar")->GetComponent<Image>(); }
    Text& percent() { return *world.Find("Canvas/Loading/Percent")->GetComponent<Text>(); }
};

}  // namespace overmatch::test
