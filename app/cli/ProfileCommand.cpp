/*
 * Shows, erases or changes the stored profile from the command line. Each command resolves the
 * path, opens log and store together through OpenedProfile, does its one operation and prints what
 * the store logged before it gives its own verdict. Answers go to `out` and problems to `err`, so
 * JSON output is not mixed with warnings. A path that cannot be resolved ends in kExitUsage, a
 * refused profile or a failed operation in kExitFailure.
 */
#include "cli/ProfileCommand.h"

#include "cli/HostLog.h"
#include "cli/HostPaths.h"
#include "cli/ProfileProblems.h"
#include "cli/StartupReport.h"
#include "platform/engine/core/Log.h"
#include "platform/services/SqlitePreferenceStore.h"
#include "terminal/PrintAnswer.h"
#include "terminal/ProfileText.h"
#include "terminal/TerminalText.h"

#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <optional>

namespace overmatch {
namespace {

// The profile's store with its log; problems met while opening it are printed on `err`, and
// a profile that cannot be used is refused with one line.
class OpenedProfile {
public:
    // A constructor has no result to return, so a refusal is kept in usable_. Callers must check
    // usable() before they touch the store, which exists even when the profile was refused.
    OpenedProfile(const std::filesystem::path& path, const HostOptions& host, std::ostream& err)
        : path_(path) {
        std::string problem;
        // The output is set before the store is built, so that lines logged while opening reach it
        // too. A problem with the log file is only a warning; the command goes on.
        log_.SetOutput(MakeHostLogger(BesideProfile(path, "overmatch.log"), host.verbose, problem));
        if (!problem.empty()) err << "overmatch: warning: " << EscapeForTerminal(problem) << '\n';
        store_ = std::make_unique<SqlitePreferenceStore>(path, log_);
        if (auto refusal = ProfileRefusal(*store_, path)) {
            err << "overmatch: " << *refusal << '\n';
            usable_ = false;
            return;
        }
        ReportLoggedProblems(log_, 0, err);
        reported_ = log_.Lines().size();
    }
    // False when the profile was refused (already said): the command fails.
    bool usable() const { return usable_; }
    SqlitePreferenceStore& store() { return *store_; }
    const std::filesystem::path& path() const { return path_; }
    // Prints what the store logged since the last report.
    void Report(std::ostream& err) {
        // Moving the mark forward keeps a line from being told twice: if opening logged 3 lines
        // and a write adds 2, this starts at index 3 and leaves reported_ at 5.
        ReportLoggedProblems(log_, reported_, err);
        reported_ = log_.Lines().size();
    }

private:
    std::filesystem::path path_;
    // Must stay declared before store_: members are destroyed in reverse order, so the store goes
    // first, while the log it was given still exists.
    Log log_;
    std::unique_ptr<SqlitePreferenceStore> store_;
    std::size_t reported_ = 0;
    bool usable_ = true;
};

// Prints the reason itself, so a caller that gets nullopt only has to return kExitUsage.
std::optional<std::filesystem::path> ProfileOrReport(const HostOptions& host, std::ostream& err) {
    std::string error;
    auto path = ProfilePath(host.profile, error);
    if (!path) err << "overmatch: " << error << '\n';
    return path;
}

}  // namespace

int RunProfileShow(const HostOptions& host, std::ostream& out, std::ostream& err) {
    auto path = ProfileOrReport(host, err);
    if (!path) return kExitUsage;
    std::error_code ec;
    // A link that leads nowhere is there all the same, and is not a missing profile.
    if (std::filesystem::symlink_status(*path, ec).type() == std::filesystem::file_type::not_found) {
        // Showing must not leave a new, empty profile file behind.
        err << fmt::format("overmatch: there is no profile at {} yet\n", EscapeForTerminal(path->string()));
        // A profile not made yet is answered as an empty one, with success, so a program reading
        // JSON still gets its document.
        PrintAnswer(out, host.json, Answer{"profile show", "", ProfileToJson({})});
        return kExitOk;
    }
    OpenedProfile profile(*path, host, err);
    if (!profile.usable()) return kExitFailure;
    // A null result means the read failed; a profile with no entries gives an empty list and is
    // shown as such.
    auto entries = profile.store().Entries();
    profile.Report(err);
    if (!entries) {
        err << fmt::format("overmatch: the profile {} could not be read\n",
                           EscapeForTerminal(path->string()));
        return kExitFailure;
    }
    PrintAnswer(out, host.json, Answer{"profile show", ProfileToText(*entries), ProfileToJson(*entries)});
    return kExitOk;
}

int RunProfileReset(const HostOptions& host, std::ostream& out, std::ostream& err) {
    auto path = ProfileOrReport(host, err);
    if (!path) return kExitUsage;
    OpenedProfile profile(*path, host, err);
    if (!profile.usable()) return kExitFailure;
    // The result is held back so that Report can print the logged cause ahead of the failure line.
    const bool erased = profile.store().DeleteAll();
    profile.Report(err);
    if (!erased) {
        err << fmt::format("overmatch: the profile {} could not be erased{}\n",
                           EscapeForTerminal(path->string()), UnkeptReason(profile.store()));
        return kExitFailure;
    }
    PrintAnswer(
        out, host.json,
        Answer{"profile reset", fmt::format("erased the profile {}\n", EscapeForTerminal(path->string())),
               nlohmann::json{{"path", path->string()}, {"erased", true}}});
    return kExitOk;
}

// Key and value are checked before the path is resolved, so a mistyped value never opens the
// profile. Both mistakes return kExitFailure, not kExitUsage.
int RunProfileSet(const HostOptions& host, const std::string& key, const std::string& type,
                  const std::string& value, std::ostream& out, std::ostream& err) {
    std::string error;
    if (key.empty()) {
        err << "overmatch: profile set: the key must not be empty\n";
        return kExitFailure;
    }
    auto parsed = ParseProfileValue(type, value, error);
    if (!parsed) {
        err << "overmatch: profile set " << EscapeForTerminal(key) << ": " << error << '\n';
        return kExitFailure;
    }
    auto path = ProfileOrReport(host, err);
    if (!path) return kExitUsage;
    OpenedProfile profile(*path, host, err);
    if (!profile.usable()) return kExitFailure;
    const bool written = profile.store().Write(key, *parsed);
    profile.Report(err);
    if (!written) {
        err << fmt::format("overmatch: {} could not be written to the profile {}{}\n", QuoteForTerminal(key),
                           EscapeForTerminal(path->string()), UnkeptReason(profile.store()));
        return kExitFailure;
    }
    // The answer is built from the parsed value, not read back from the store, and takes the form
    // `profile show` gives a single entry.
    std::vector<PreferenceEntry> entry{{key, *parsed}};
    PrintAnswer(out, host.json, Answer{"profile set", ProfileToText(entry), ProfileToJson(entry)});
    return kExitOk;
}

}  // namespace overmatch
