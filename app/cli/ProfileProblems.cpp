/*
 * Turns a store's access state and recorded problems into text for the user, escaped for the
 * terminal.
 */
#include "cli/ProfileProblems.h"

#include "terminal/TerminalText.h"

#include <fmt/format.h>

namespace overmatch {

std::optional<std::string> ProfileRefusal(const SqlitePreferenceStore& store,
                                          const std::filesystem::path& path) {
    using Access = SqlitePreferenceStore::Access;
    const std::string shown = EscapeForTerminal(path.string());
    switch (store.access()) {
        case Access::ReadWrite:
        case Access::ReadOnly:
            // A read-only profile can still be played or shown, so it is not refused here; callers
            // deal with writes that fail.
            return std::nullopt;
        case Access::InUse:
            return fmt::format("the profile {} is in use by another overmatch; it is left as it is", shown);
        case Access::Foreign:
            return fmt::format("{} is {}; it is left as it is", shown, EscapeForTerminal(store.problem()));
        case Access::Unavailable:
            break;
    }
    return fmt::format("the profile {} cannot be used: {}; it is left as it is", shown,
                       EscapeForTerminal(store.problem()));
}

std::string UnkeptReason(const SqlitePreferenceStore& store) {
    // A recorded write error is the most exact reason and wins. Without one, a ReadWrite store has
    // nothing to add, while another state is itself the reason.
    if (!store.writeProblem().empty()) return ": " + EscapeForTerminal(store.writeProblem());
    if (store.access() == SqlitePreferenceStore::Access::ReadWrite) return "";
    return ": " + EscapeForTerminal(store.problem());
}

}  // namespace overmatch
