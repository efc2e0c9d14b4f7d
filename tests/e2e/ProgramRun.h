#pragma once
// Runs the built `overmatch` binary as a user would, with its arguments as an argv array (no
// shell), standard input from a file, /dev/null or a pseudo-terminal that the test types into,
// and standard output and error captured.
// HOME points into the test's own directory, so the program never touches the real profile.

#include "platform/services/TempDirectory.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace overmatch::test {

struct ProgramRun {
    int status = -1;  // the exit status, or minus the signal that ended it
    std::string out;
    std::string err;
};

struct RunSettings {
    std::optional<std::filesystem::path> input;             // else /dev/null
    std::optional<std::string> typed;                       // standard input is a terminal, fed this
    std::optional<std::filesystem::path> workingDirectory;  // else the test's own
    std::optional<std::string> xdgDataHome;
    bool unprivileged = false;  // run as a user without rights (the superuser may write anything)
    // The size no file may grow beyond, with the signal of a file grown too large ignored, so that
    // a write past it fails as on a full disk.
    std::optional<long long> fileSizeLimit;
};

inline RunSettings FromInput(std::filesystem::path input) {
    RunSettings s;
    s.input = std::move(input);
    return s;
}
inline RunSettings TypedAtATerminal(std::string keys) {
    RunSettings s;
    s.typed = std::move(keys);
    return s;
}
inline RunSettings InDirectory(std::filesystem::path directory) {
    RunSettings s;
    s.workingDirectory = std::move(directory);
    return s;
}
inline RunSettings WithDataHome(std::string directory) {
    RunSettings s;
    s.xdgDataHome = std::move(directory);
    return s;
}
inline RunSettings Unprivileged() {
    RunSettings s;
    s.unprivileged = true;
    return s;
}
inline RunSettings WithFileSizeLimit(long long bytes) {
    RunSettings s;
    s.fileSizeLimit = bytes;
    return s;
}

inline std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline ProgramRun RunOvermatch(const TempDirectory& dir, const std::vector<std::string>& arguments,
                               const RunSettings& settings = {}) {
    const std::filesystem::path outPath = dir / "stdout.txt";
    const std::filesystem::path errPath = dir / "stderr.txt";
    const std::filesystem::path home = dir / "home";
    std::filesystem::create_directories(home);

    std::vector<std::string> args;
    if (settings.unprivileged && geteuid() == 0)
        args = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    if (settings.fileSizeLimit) {
        // An ignored signal stays ignored across exec, in prlimit and in the program it starts.
        signal(SIGXFSZ, SIG_IGN);
        args.insert(args.end(),
                    {"/usr/bin/prlimit", "--fsize=" + std::to_string(*settings.fileSizeLimit), "--"});
    }
    args.push_back(OVERMATCH_BINARY);
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string_view entry(*e);
        if (!entry.starts_with("HOME=") && !entry.starts_with("XDG_DATA_HOME=")) env.emplace_back(entry);
    }
    env.push_back("HOME=" + home.string());
    if (settings.xdgDataHome) env.push_back("XDG_DATA_HOME=" + *settings.xdgDataHome);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    std::string input = settings.input ? settings.input->string() : "/dev/null";
    int terminal = -1;
    if (settings.typed) {
        terminal = posix_openpt(O_RDWR | O_NOCTTY);
        if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0) {
            ADD_FAILURE() << "cannot open a pseudo-terminal: " << std::strerror(errno);
            return {};
        }
        input = ptsname(terminal);
    }
    const std::string cwd = (settings.workingDirectory ? *settings.workingDirectory : dir / "").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ProgramRun run;
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(spawned);
        if (terminal >= 0) close(terminal);
        return run;
    }
    // The terminal keeps the typed lines until the program reads them; the session must end
    // itself (quit) for the run to finish.
    if (terminal >= 0 && write(terminal, settings.typed->data(), settings.typed->size()) < 0) {
        ADD_FAILURE() << "cannot type into the terminal: " << std::strerror(errno);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (terminal >= 0) close(terminal);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    run.out = ReadWhole(outPath);
    run.err = ReadWhole(errPath);
    return run;
}

inline std::filesystem::path WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Joined by the preprocessor: g++ 12 at -O3 warns falsely on the run-time concatenation.
inline std::string ShippedContent() { return OVERMATCH_SOURCE_DIR "/content"; }

inline nlohmann::json ShippedJson(const std::string& file) {
    return nlohmann::json::parse(ReadWhole(std::filesystem::path(ShippedContent()) / file));
}

// `overmatch play` on the shipped content and the profile, with the script written to
// `scriptFile` first, then the `extra` arguments (a scene, --fresh, ...).
inline ProgramRun PlayShipped(const TempDirectory& dir, const std::filesystem::path& profile,
                              const std::filesystem::path& scriptFile, std::string_view script,
                              const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args{"play",
                                  "--profile",
                                  profile.string(),
                                  "--content",
                                  ShippedContent(),
                                  "--script",
                                  WriteFile(scriptFile, script).string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunOvermatch(dir, args);
}

// What `overmatch profile show` prints for the profile.
inline std::string ShownProfile(const TempDirectory& dir, const std::filesystem::path& profile) {
    return RunOvermatch(dir, {"--profile", profile.string(), "profile", "show"}).out;
}

// A story-one level's cash in the shipped catalogue.
inline int ShippedLevelCash(int level) {
    return ShippedJson("catalogue.json")["levelCash_StoryOne"].at(level - 1).get<int>();
}

// The scene's index in the shipped build list, or -1.
inline int ShippedBuildIndex(const std::string& scene) {
    const nlohmann::json scenes = ShippedJson("build.json")["scenes"];
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i] == scene) return static_cast<int>(i);
    }
    return -1;
}

// Stores each {key, type, value} with `overmatch profile set`, as a designer would.
inline void SetProfileValues(const TempDirectory& dir, const std::filesystem::path& profile,
                             const std::vector<std::vector<std::string>>& entries) {
    for (const std::vector<std::string>& entry : entries) {
        std::vector<std::string> args{"--profile", profile.string(), "profile", "set"};
        args.insert(args.end(), entry.begin(), entry.end());
        const ProgramRun run = RunOvermatch(dir, args);
        EXPECT_EQ(run.status, 0) << entry.front() << ": " << run.err;
    }
}

// The profile as the level selection leaves it for `level` of story one.
inline void SetLevelSelectedProfile(const TempDirectory& dir, const std::filesystem::path& profile,
                                    int level) {
    SetProfileValues(dir, profile,
                     {{"Mode", "int", "1"},
                      {"Map", "int", "1"},
                      {"CurrentLevelOfStoryOne", "int", std::to_string(level)},
                      {"LevelsOfStory_One", "int", std::to_string(level)},
                      {"GameDifficulty", "int", "1"}});
}

}  // namespace overmatch::test
