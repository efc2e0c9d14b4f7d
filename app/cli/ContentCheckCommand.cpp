/*
 * Finds the pack directory, runs the checks on it and turns what they gather into one answer and
 * an exit status. Problems of the pack, the catalogue and the language database end up in a single
 * list, in that order, each entry marked as error or warning. The list is then written twice, as
 * escaped text and as JSON, and PrintAnswer is told which form was asked for. Only entries that
 * are not warnings decide the status; a directory that cannot be resolved ends the run earlier, as
 * a usage error.
 */
#include "cli/ContentCheckCommand.h"

#include "cli/HostPaths.h"
#include "localization/LanguageDatabase.h"
#include "menus/ShopSceneRules.h"
#include "platform/engine/content/ContentPack.h"
#include "platform/engine/content/KindRegistry.h"
#include "session/CatalogueRule.h"
#include "session/GameContent.h"
#include "session/GameKinds.h"
#include "session/GameSceneRules.h"
#include "terminal/PrintAnswer.h"
#include "terminal/TerminalText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace overmatch {
namespace {

// Read as the game reads it. A pack without one still plays, every text in its own words, so
// that is only a warning; one that is there but does not read would leave every text unlocalized.
void CheckLanguageDatabase(const std::filesystem::path& pack, std::vector<ContentError>& errors) {
    const std::filesystem::path file = LanguageDatabase::PathIn(pack);
    const std::string name = fmt::format("{}.json", LanguageDatabase::kResourceName);
    std::error_code ec;
    // The link itself is looked at, not its target, so a dangling link counts as present and goes
    // on to Load, which reports it as an error. Only a name with nothing behind it gets the
    // warning.
    if (std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::not_found) {
        errors.push_back(
            {name, "", "", "there is no language database: every text shows untranslated", true});
        return;
    }
    Log log;
    std::string error;
    if (LanguageDatabase::Load(file, log, error)) return;
    // The entry's file field already names the database, so a leading path is cut from the
    // message: `<path>: bad value` becomes `bad value`. A message that does not start with the
    // path stays whole.
    const std::string prefix = file.string() + ": ";
    if (error.starts_with(prefix)) error.erase(0, prefix.size());
    errors.push_back({name, "", "", error, false});
}

}  // namespace

int RunContentCheck(const HostOptions& host, const std::optional<std::filesystem::path>& directory,
                    std::ostream& out, std::ostream& err) {
    std::string error;
    auto path = ContentPath(directory ? directory : host.content, error);
    if (!path) {
        err << "overmatch: " << error << '\n';
        return kExitUsage;
    }
    KindRegistry kinds;
    RegisterGameKinds(kinds);
    std::vector<ContentError> errors;
    // A pack that does not open skips every further check, but the report below is still built
    // from what is in `errors`.
    auto pack = ContentPack::Open(*path, errors);
    if (pack) {
        // The catalogue's own problems come after the pack's; a catalogue that reads is also
        // held against the pack's templates.
        std::vector<ContentError> catalogueErrors;
        std::vector<PackRule> packRules;
        auto catalogue = LoadCatalogue(*path, catalogueErrors);
        // Called whether or not the catalogue loaded, so these rules run in both cases. The
        // catalogue's own rule and the shop rules need a loaded catalogue and join only then.
        std::vector<SceneRule> sceneRules = GameSceneRules(catalogue);
        if (catalogue) {
            packRules.push_back(CatalogueRule(catalogue));
            for (SceneRule& rule : ShopSceneRules(catalogue)) sceneRules.push_back(std::move(rule));
        }
        pack->Check(kinds, errors, sceneRules, packRules);
        errors.insert(errors.end(), catalogueErrors.begin(), catalogueErrors.end());
        CheckLanguageDatabase(*path, errors);
    }

    // Warnings are reported with the errors but do not fail the check.
    const auto failures =
        std::count_if(errors.begin(), errors.end(), [](const ContentError& e) { return !e.warning; });
    Answer answer{"content check", "", nlohmann::json::object()};
    nlohmann::json list = nlohmann::json::array();
    nlohmann::json warnings = nlohmann::json::array();
    // Each entry goes into one of the two JSON lists but always into the text, which therefore
    // keeps errors and warnings in the order they were found. The JSON fields hold the raw
    // strings; only the text is escaped for the terminal.
    for (const auto& e : errors) {
        (e.warning ? warnings : list)
            .push_back({{"file", e.file}, {"object", e.object}, {"field", e.field}, {"message", e.message}});
        answer.text += EscapeForTerminal(e.ToString()) + "\n";
    }
    answer.json = {{"directory", path->string()},
                   {"ok", failures == 0},
                   {"errors", std::move(list)},
                   {"warnings", std::move(warnings)}};
    // The counts exist only for an opened pack, so a reader of the JSON must expect both keys to
    // be absent.
    if (pack) {
        answer.json["scenes"] = pack->scenes().size();
        answer.json["templates"] = pack->templateNames().size();
    }
    // With two warnings and no error, `failures` is 0: the two warning lines are followed by
    // "content OK" and the status is kExitOk.
    if (failures == 0 && pack) {
        answer.text += fmt::format("content OK: {} scenes, {} templates in {}\n", pack->scenes().size(),
                                   pack->templateNames().size(), EscapeForTerminal(path->string()));
    } else {
        // Warnings are left out of the number: two errors and one warning print three lines and
        // then "2 problems".
        answer.text += fmt::format("{} problem{} in {}\n", failures, failures == 1 ? "" : "s",
                                   EscapeForTerminal(path->string()));
    }
    PrintAnswer(out, host.json, answer);
    return failures == 0 ? kExitOk : kExitFailure;
}

}  // namespace overmatch
