#pragma once
// `overmatch translate new|add|remove|list|run`: the authoring tool of the language database.
// It keeps the file whole: every change is written to a temporary file beside it and renamed
// over it, and a file that does not read as a database is never written.

#include "cli/HostOptions.h"
#include "terminal/TerminalStream.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace overmatch {

struct TranslateOptions {
    enum class Action { New, Add, Remove, List, Run };
    Action action = Action::List;
    std::optional<std::filesystem::path> db;  // --db; LanguageDB/LanguageDatabase.json of the pack when unset
    std::optional<std::string> endpoint;      // --endpoint; $OVERMATCH_TRANSLATION_ENDPOINT when unset
    double timeoutSeconds = 30;               // --timeout: each request's whole time
    std::string word;                         // add
    std::vector<std::string> languages;       // add: names or codes; all sixteen when empty
    int index = 0;                            // remove
};

int RunTranslate(const HostOptions& host, const TranslateOptions& options, bool outIsTerminal,
                 TerminalStream& out, std::ostream& err);

}  // namespace overmatch
