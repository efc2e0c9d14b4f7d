// The queries: each answers, as text and as JSON, and changes nothing.

#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Text.h"
#include "platform/services/RecordingDevice.h"
#include "profile/ProfileServices.h"
#include "session/FightRecord.h"
#include "session/HostAnalyticsSink.h"
#include "terminal/CommandError.h"
#include "terminal/CommandInterpreter.h"
#include "terminal/Inspector.h"
#include "terminal/ProfileText.h"
#include "terminal/ScriptLine.h"
#include "terminal/TerminalText.h"

#include <fmt/format.h>

namespace overmatch {
namespace {

// The text a player sees on the object: its own, else the first below it in tree order. Only an
// enabled Text on an active object is seen.
const Text* ShownText(const GameObject& object) {
    // An inactive object ends the search of its whole branch. Otherwise its own texts are tried
    // before its children, each child's branch being searched fully before the next child, which
    // gives tree order.
    if (!object.activeInHierarchy()) return nullptr;
    for (const Text* text : object.GetComponents<Text>()) {
        if (text->enabled()) return text;
    }
    for (const Transform* child : object.transform().children()) {
        if (const Text* text = ShownText(child->gameObject())) return text;
    }
    return nullptr;
}

// Wraps a text and its JSON form under the command's name, which PrintAnswer adds to the JSON
// line.
CommandOutcome Answered(std::string_view command, std::string text, nlohmann::json json) {
    return CommandOutcome::Answered(Answer{std::string(command), std::move(text), std::move(json)});
}

}  // namespace

CommandOutcome CommandInterpreter::ShowCommand(const ScriptLine&) { return CommandOutcome::Answered(Show()); }

CommandOutcome CommandInterpreter::Tree(const ScriptLine&) {
    return Answered("tree", TreeToText(world_), TreeToJson(world_));
}

CommandOutcome CommandInterpreter::Inspect(const ScriptLine& line) {
    const GameObject& object = Resolver().FindObject(line.argument(0));
    return Answered("inspect", InspectToText(object), InspectToJson(object));
}

CommandOutcome CommandInterpreter::Profile(const ScriptLine&) {
    // Two failures are told apart: no store at all, and a store whose entries cannot be read. An
    // empty profile is neither, and gets a line of its own in the text while its JSON has an empty
    // list.
    auto& store = world_.State<ProfileServices>().store;
    if (!store) throw CommandError("no profile store is open");
    auto entries = store->Entries();
    if (!entries) throw CommandError("the profile could not be read (see log)");
    std::string text = entries->empty() ? "(the profile is empty)\n" : ProfileToText(*entries);
    nlohmann::json json = ProfileToJson(*entries);
    // What the game holds is shown either way; the player is not to take it for stored.
    if (store->HoldsUnkeptChanges()) {
        text +=
            "(not all of this is stored: the profile's file refused the last changes; the game tries "
            "again)\n";
        // Present only when changes are unkept; a reader of the JSON must take a missing "unkept"
        // as false.
        json["unkept"] = true;
    }
    return Answered("profile", std::move(text), std::move(json));
}

CommandOutcome CommandInterpreter::Events(const ScriptLine&) {
    std::string text;
    nlohmann::json list = nlohmann::json::array();
    // Without an events record the answer is the same as for an empty one: "(no events)" and an
    // empty list, not an error.
    if (events_) {
        // Must come before the entries are read, so that whatever observing the fight adds is
        // already in this answer.
        world_.State<FightRecord>().Observe();
        for (const auto& e : events_->entries()) {
            using Kind = HostAnalyticsSink::Kind;
            const std::string_view label = e.kind == Kind::AdvertCall      ? "advert call: "
                                           : e.kind == Kind::FightLandmark ? "fight: "
                                                                           : "";
            // The kind decides the name of the JSON member that holds the event's text, so a
            // reader tells kinds apart by which member is there. A fight landmark "x" in frame 12
            // at 0.2 seconds prints as "frame 12 (0.200 s): fight: x" and gives an object with
            // "fight", "frame" and "time".
            const char* member = e.kind == Kind::AdvertCall      ? "advertCall"
                                 : e.kind == Kind::FightLandmark ? "fight"
                                                                 : "event";
            text += fmt::format("frame {} ({:.3f} s): {}{}\n", e.frame, e.time, label,
                                EscapeForTerminal(e.event));
            list.push_back({{member, e.event}, {"frame", e.frame}, {"time", e.time}});
        }
    }
    return Answered("events", text.empty() ? "(no events)\n" : text,
                    nlohmann::json{{"events", std::move(list)}});
}

// What the game asked of the device: opened (or refused) addresses, vibrations, quitting.
CommandOutcome CommandInterpreter::Device(const ScriptLine&) {
    // Only a RecordingDevice has a list of calls to show; with another kind of device the cast
    // gives null and the command is refused, which differs from a recording device that has had no
    // calls yet.
    const auto* device = dynamic_cast<const RecordingDevice*>(&world_.device());
    if (!device) throw CommandError("this device keeps no record of its calls");
    std::string text;
    // Calls are escaped for the text form only. The JSON form carries them unchanged and is
    // prepared for the terminal when the answer is printed.
    for (const std::string& call : device->calls()) text += EscapeForTerminal(call) + "\n";
    return Answered("device", text.empty() ? "(no device calls)\n" : text,
                    nlohmann::json{{"calls", device->calls()}});
}

CommandOutcome CommandInterpreter::LogCommand(const ScriptLine&) {
    std::string text;
    nlohmann::json list = nlohmann::json::array();
    // Each log line goes into both forms in the order the log gives them, with the level written
    // the same way in each.
    for (const LogLine& l : world_.log().Lines()) {
        text += fmt::format("{}: {}\n", ToString(l.level), EscapeForTerminal(l.text));
        list.push_back({{"level", ToString(l.level)}, {"text", l.text}});
    }
    return Answered("log", text.empty() ? "(the log is empty)\n" : text,
                    nlohmann::json{{"log", std::move(list)}});
}

CommandOutcome CommandInterpreter::TextCommand(const ScriptLine& line) {
    const GameObject& object = Resolver().FindObject(line.argument(0));
    const Text* text = ShownText(object);
    // The refusal says why nothing is seen: there is no Text on the object or below it, the object
    // itself is inactive, or it is active but its texts are hidden.
    if (!text) {
        const std::string name = QuoteForTerminal(object.Path());
        if (!object.GetComponentInChildren<Text>(true))
            throw CommandError(fmt::format("{} shows no text", name));
        throw CommandError(
            fmt::format("{} shows no text now: {}", name,
                        object.activeInHierarchy() ? "every text in it is hidden" : "it is inactive"));
    }
    // The path is that of the object holding the text, which can lie below the one that was named.
    return Answered("text", EscapeForTerminal(text->text) + "\n",
                    nlohmann::json{{"path", text->gameObject().Path()}, {"text", text->text}});
}

CommandOutcome CommandInterpreter::Active(const ScriptLine& line) {
    const GameObject& object = Resolver().FindObject(line.argument(0));
    // Being inactive is an ordinary answer here, where the text command would refuse the same
    // object.
    const bool active = object.activeInHierarchy();
    return Answered("active", active ? "active\n" : "inactive\n",
                    nlohmann::json{{"path", object.Path()}, {"active", active}});
}

CommandOutcome CommandInterpreter::Scene(const ScriptLine&) {
    const auto& scenes = world_.scenes();
    const std::string name = scenes.activeSceneName();
    // With no active scene name the text says "no scene", while the JSON keeps the empty name, so
    // a program tests for an empty string rather than for those words.
    return Answered("scene",
                    fmt::format("{} (build index {})\n", name.empty() ? "no scene" : EscapeForTerminal(name),
                                scenes.activeSceneIndex()),
                    nlohmann::json{{"scene", name}, {"buildIndex", scenes.activeSceneIndex()}});
}

}  // namespace overmatch
