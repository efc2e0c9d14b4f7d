#include "cli/ContentCheckCommand.h"

#include "cli/HostPaths.h"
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
    auto pack = ContentPack::Open(*path, errors);
    if (pack) {
        // The catalogue's own problems come after the pack's; a catalogue that reads is also
        // held against the pack's templates.
        std::vector<ContentError> catalogueErrors;
        std::vector<PackRule> packRules;
        auto catalogue = LoadCatalogue(*path, catalogueErrors);
        std::vector<SceneRule> sceneRules = GameSceneRules(catalogue);
        if (catalogue) {
            packRules.push_back(CatalogueRule(catalogue));
            for (SceneRule& rule : ShopSceneRules(catalogue)) sceneRules.push_back(std::move(rule));
        }
        pack->Check(kinds, errors, sceneRules, packRules);
        errors.insert(errors.end(), catalogueErrors.begin(), catalogueErrors.end());
    }

    // Warnings are reported with the errors but do not fail the check.
    const auto failures =
        std::count_if(errors.begin(), errors.end(), [](const ContentError& e) { return !e.warning; });
    Answer answer{"content check", "", nlohmann::json::object()};
    nlohmann::json list = nlohmann::json::array();
    nlohmann::json warnings = nlohmann::json::array();
    for (const auto& e : errors) {
        (e.warning ? warnings : list)
            .push_back({{"file", e.file}, {"object", e.object}, {"field", e.field}, {"message", e.message}});
        answer.text += EscapeForTerminal(e.ToString()) + "\n";
    }
    answer.json = {{"directory", path->string()},
                   {"ok", failures == 0},
                   {"errors", std::move(list)},
                   {"warnings", std::move(warnings)}};
    if (pack) {
        answer.json["scenes"] = pack->scenes().size();
        answer.json["templates"] = pack->templateNames().size();
    }
    if (failures == 0 && pack) {
        answer.text += fmt::format("content OK: {} scenes, {} templates in {}\n", pack->scenes().size(),
                                   pack->templateNames().size(), EscapeForTerminal(path->string()));
    } else {
        answer.text += fmt::format("{} problem{} in {}\n", failures, failures == 1 ? "" : "s",
                                   EscapeForTerminal(path->string()));
    }
    PrintAnswer(out, host.json, answer);
    return failures == 0 ? kExitOk : kExitFailure;
}

}  // namespace overmatch
