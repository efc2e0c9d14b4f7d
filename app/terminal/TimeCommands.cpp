// Time, scenes, the interface language and the simulated advert networks' settings. Time passes only in the
// frames a command asks for, so a script's `wait` is exact to the frame.

#include "localization/LanguageManager.h"
#include "localization/LanguageNames.h"
#include "localization/LocalizationText.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/engine/core/World.h"
#include "platform/kit/CharacterHealth.h"
#include "profile/ProfileServices.h"
#include "terminal/AdsWords.h"
#include "terminal/CommandError.h"
#include "terminal/CommandInterpreter.h"
#include "terminal/LevelActors.h"
#include "terminal/NumberText.h"
#include "terminal/ObjectName.h"
#include "terminal/ScriptLine.h"
#include "terminal/TerminalText.h"

#include <fmt/format.h>

namespace overmatch {
namespace {

double NonNegativeSeconds(const std::string& text, std::string_view what) {
    auto seconds = ParseFiniteDouble(text);
    if (!seconds || *seconds < 0) {
        throw CommandError(
            fmt::format("{} must be a number of seconds, 0 or more, not {}", what, QuoteForTerminal(text)));
    }
    return *seconds;
}

}  // namespace

CommandOutcome CommandInterpreter::Wait(const ScriptLine& line) {
    const double seconds = NonNegativeSeconds(line.argument(0), "a wait");
    return CommandOutcome::Frames(FramesFor(seconds, "a wait"));
}

CommandOutcome CommandInterpreter::Frames(const ScriptLine& line) {
    auto frames = ParseInt(line.argument(0));
    if (!frames || *frames < 0) {
        throw CommandError(fmt::format("{} is not a number of frames", QuoteForTerminal(line.argument(0))));
    }
    return CommandOutcome::Frames(*frames);
}

CommandOutcome CommandInterpreter::Until(const ScriptLine& line) {
    const std::string name = line.argument(0);
    const std::string state = line.argument(1);
    if (state != "active" && state != "inactive" && state != "destroyed")
        throw CommandError("usage: until PATH active|inactive|destroyed [within SECONDS]");
    double limit = kDefaultUntilLimit;
    if (line.argumentCount() > 2) {
        if (line.argumentCount() != 4 || line.argument(2) != "within") {
            throw CommandError("usage: until PATH active|inactive|destroyed [within SECONDS]");
        }
        limit = NonNegativeSeconds(line.argument(3), "the limit");
    }
    const bool wanted = state == "active";
    // A path is looked up every frame, as the object may appear or go; a number or a binding
    // name stands for the object it named when the wait began.
    const bool byPath = ObjectName::Of(name).form() == ObjectName::Form::Path;
    Ref<GameObject> named = byPath ? Ref<GameObject>() : Ref<GameObject>(Resolver().FindObject(name));
    const int frames = FramesFor(limit, "the limit");
    World* world = &world_;
    // The outcome changes nothing by itself: what the player sees changes only if a frame runs.
    return CommandOutcome{
        std::nullopt,
        false,
        [=, frame = 0]() mutable {
            GameObject* object = byPath ? world->Find(name) : named.Get();
            if (state == "destroyed") {
                // A drone, vehicle or explosive shot to pieces, a dead character, or nothing left.
                const Component* actor = object ? ShootableActorOf(*object) : nullptr;
                const CharacterHealth* health =
                    object ? object->GetComponentInParent<CharacterHealth>() : nullptr;
                if (!object || (actor && IsDestroyedActor(*actor)) || (!actor && health && health->isDead()))
                    return true;
            } else if ((object && object->activeInHierarchy()) == wanted) {
                return true;
            }
            if (frame == frames) {
                throw CommandError(fmt::format("{} did not become {} within {} s{}", QuoteForTerminal(name),
                                               state, limit, object ? "" : " (there is no such object)"));
            }
            ++frame;
            return false;
        },
        {}};
}

CommandOutcome CommandInterpreter::Load(const ScriptLine& line) {
    // A suspended game switches no scene until the advert ends, so the load could not happen
    // "at once"; it is refused before anything is asked of the scenes.
    RequireNoAdvert("load");
    const std::string scene = line.argument(0);
    std::shared_ptr<AsyncOperation> load;
    if (IsDigits(scene)) {
        auto index = ParseInt(scene);
        if (!index) throw CommandError(fmt::format("there is no scene {} in the build list", scene));
        load = world_.scenes().LoadScene(*index);
    } else {
        load = world_.scenes().LoadScene(scene);
    }
    // The scenes' errors name the scene as it was given.
    if (load->isDone() && !load->succeeded()) throw CommandError(EscapeForTerminal(load->error()));
    // The switch happens in the next frame, after which the load must have succeeded.
    return CommandOutcome{
        std::nullopt,
        true,
        [load, scene, switched = false]() mutable {
            if (!switched) {
                switched = true;
                return false;
            }
            if (!load->succeeded()) {
                throw CommandError(fmt::format(
                    "scene {} could not be loaded: {}", QuoteForTerminal(scene),
                    load->isDone() ? EscapeForTerminal(load->error()) : "the load did not complete"));
            }
            return true;
        },
        {}};
}

CommandOutcome CommandInterpreter::TimeScale(const ScriptLine& line) {
    if (line.argumentCount() == 1) {
        auto scale = ParseFiniteFloat(line.argument(0));
        if (!scale || *scale < 0) {
            throw CommandError(fmt::format("{} is not a time scale: expected a finite number, 0 or more",
                                           QuoteForTerminal(line.argument(0))));
        }
        world_.SetTimeScale(*scale);
        return CommandOutcome{std::nullopt, true, {}, {}};
    }
    return CommandOutcome::Answered(Answer{"timescale", fmt::format("{}\n", world_.timeScale()),
                                           nlohmann::json{{"timeScale", world_.timeScale()}}});
}

// Stores the language as the language panel does and re-localizes every active text, without the
// panel's analytics event: a designer's switch is not a player's choice.
CommandOutcome CommandInterpreter::Language(const ScriptLine& line) {
    PlayerPrefsManager prefs = Prefs(world_);
    if (line.argumentCount() == 1) {
        const std::string& word = line.argument(0);
        std::optional<Languages> language = LanguageNames::FromNameAnyCase(word);
        if (!language && IsDigits(word)) {
            auto stored = ParseInt(word);
            if (stored && *stored >= 1 && *stored <= LanguageNames::kCount)
                language = static_cast<Languages>(*stored - 1);
        }
        if (!language) {
            throw CommandError(fmt::format("{} is not a language: a name from Arabic to Urdu, or 1 to 16",
                                           QuoteForTerminal(word)));
        }
        prefs.SetLanguage(static_cast<int>(*language) + 1);
        for (LocalizationText* text : world_.FindObjectsOfType<LocalizationText>()) text->InitLocalizeText();
    }
    const int stored = prefs.GetLanguage();
    const Languages shown = LanguageManager::StoredLanguage(world_, stored);
    const std::string_view name = LanguageNames::Name(shown);
    const bool known = stored >= 1 && stored <= LanguageNames::kCount;
    return CommandOutcome::Answered(
        Answer{"language",
               known ? fmt::format("{} (stored {})\n", name, stored)
                     : fmt::format("{} (the stored {} is none of 1 to 16)\n", name, stored),
               nlohmann::json{{"language", name}, {"stored", stored}}});
}

CommandOutcome CommandInterpreter::Ads(const ScriptLine& line) {
    ApplyAdsWords(line, world_.State<SimulatedAds>().settings);
    return {};
}

}  // namespace overmatch
