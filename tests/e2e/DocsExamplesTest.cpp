// Every example of docs/scripting.md runs as a reader would run it from the root of a fresh clone,
// so that the guide cannot drift from the program. Each fenced block of the guide carries a
// marker on the line before it, an HTML comment that the rendered page does not show:
//   <!-- example: session -->       a terminal session: each `$ ` line is run by the shell, and the
//                                   lines up to the next one are what it prints (standard output
//                                   and error as they interleave). `...` ending a line stands for
//                                   the rest of that line, a line `...` for the rest of the output;
//                                   a command whose output is shown in part must succeed.
//   <!-- example: file NAME -->     the block is the file NAME, which the sessions after it use.
//   <!-- example: script FLAGS -->  a script that `overmatch play FLAGS` runs to its end.
//   <!-- example: excerpt -->       a part of some output or a synopsis, not run.
// A block without a marker fails the test, so that a new example is run from the start.

#include "ProgramRun.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace overmatch {
namespace {

using test::ReadWhole;
using test::TempDirectory;
using test::WriteFile;

// Where the guide says the program is, from the root of a clone (what ./scripts/play builds).
constexpr std::string_view kDocumentedBinary = "build/play/overmatch";
constexpr std::string_view kGuide = "docs/scripting.md";

struct Block {
    int line = 0;         // of the marker, where a reader finds the example
    bool marked = false;  // the unmarked are reported once, by the line of their fence
    std::string marker;   // the words after "example:"
    std::vector<std::string> lines;
};

struct Guide {
    std::vector<Block> blocks;
    std::vector<int> unmarked;  // the lines of fences that have no marker
};

Guide ReadGuide(const std::filesystem::path& path) {
    Guide guide;
    std::istringstream text(ReadWhole(path));
    std::string line;
    std::string previous;
    int number = 0;
    Block* open = nullptr;
    while (std::getline(text, line)) {
        ++number;
        if (open) {
            if (line.starts_with("```")) {
                open = nullptr;
            } else {
                open->lines.push_back(line);
            }
        } else if (line.starts_with("```")) {
            constexpr std::string_view kOpen = "<!-- example:";
            constexpr std::string_view kClose = "-->";
            Block block;
            block.line = number - 1;
            if (previous.starts_with(kOpen) && previous.ends_with(kClose)) {
                block.marked = true;
                std::string marker =
                    previous.substr(kOpen.size(), previous.size() - kOpen.size() - kClose.size());
                const auto first = marker.find_first_not_of(' ');
                const auto last = marker.find_last_not_of(' ');
                block.marker = first == std::string::npos ? "" : marker.substr(first, last - first + 1);
            } else {
                guide.unmarked.push_back(number);
            }
            guide.blocks.push_back(std::move(block));
            open = &guide.blocks.back();
        }
        previous = line;
    }
    return guide;
}

struct ShellRun {
    int status = -1;
    std::string output;
};

// Runs a line with /bin/sh in the clone-like directory, as a reader types it there.
ShellRun RunShell(const std::filesystem::path& directory, const std::string& command) {
    const std::filesystem::path outPath = directory / ".output";
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string_view entry(*e);
        if (!entry.starts_with("HOME=") && !entry.starts_with("XDG_DATA_HOME=")) env.emplace_back(entry);
    }
    env.push_back("HOME=" + (directory / "home").string());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args{"/bin/sh", "-c", command};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ShellRun run;
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start /bin/sh: " << std::strerror(spawned);
        return run;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    run.output = ReadWhole(outPath);
    return run;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

class DocsExamples : public ::testing::Test {
protected:
    void SetUp() override {
        // What a clone holds that the examples reach: the program where the guide says it is,
        // and the content pack it finds in the working directory.
        std::filesystem::create_directories(dir / "build/play");
        std::filesystem::create_directories(dir / "home");
        std::filesystem::create_symlink(OVERMATCH_BINARY, dir / std::string(kDocumentedBinary));
        std::filesystem::create_directory_symlink(test::ShippedContent(), dir / "content");
    }

    void RunSession(const Block& block) {
        std::size_t i = 0;
        while (i < block.lines.size()) {
            if (!block.lines[i].starts_with("$ ")) {
                ADD_FAILURE() << Where(block, i) << "a session line that no `$ ` command printed";
                return;
            }
            const std::string command = block.lines[i].substr(2);
            const std::size_t at = i;
            std::vector<std::string> expected;
            for (++i; i < block.lines.size() && !block.lines[i].starts_with("$ "); ++i)
                expected.push_back(block.lines[i]);
            const ShellRun run = RunShell(dir / "", command);
            bool inPart = false;
            const std::string shown = AsShown(run.output, expected, inPart);
            EXPECT_EQ(shown, Joined(expected)) << Where(block, at) << command;
            if (inPart) {
                EXPECT_EQ(run.status, 0) << Where(block, at) << command << "\n" << run.output;
            }
        }
    }

    // The output with what the guide leaves out replaced by its `...`, so that a difference shows
    // as plain lines.
    static std::string AsShown(const std::string& output, const std::vector<std::string>& expected,
                               bool& inPart) {
        std::vector<std::string> lines;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        const bool endsWithNewline = output.empty() || output.back() == '\n';
        std::string shown;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string* want = i < expected.size() ? &expected[i] : nullptr;
            if (want && *want == "...") {
                inPart = true;
                return shown + "...\n";
            }
            if (want && want->ends_with("...") && lines[i].starts_with(want->substr(0, want->size() - 3))) {
                inPart = true;
                shown += *want + "\n";
                continue;
            }
            shown += lines[i];
            if (i + 1 < lines.size() || endsWithNewline) shown += "\n";
        }
        if (lines.size() < expected.size() && expected[lines.size()] == "...") {
            inPart = true;
            shown += "...\n";
        }
        return shown;
    }

    void RunScript(const Block& block, const std::string& flags) {
        // Named for where the script starts, so that its own error line leads back to the guide.
        const std::string file = "example-from-line-" + std::to_string(block.line + 2) + ".txt";
        WriteFile(dir / file, Joined(block.lines));
        const std::string command =
            "./" + std::string(kDocumentedBinary) + " play " + flags + " --script " + file;
        const ShellRun run = RunShell(dir / "", command);
        EXPECT_EQ(run.status, 0) << Where(block, 0) << "the script of `overmatch play " << flags
                                 << "` did not run to its end:\n"
                                 << run.output;
    }

    static std::string Where(const Block& block, std::size_t line) {
        // The block's own lines start two below the marker, after the fence.
        return std::string(kGuide) + ":" + std::to_string(block.line + 2 + static_cast<int>(line)) + ": ";
    }

    TempDirectory dir;
};

TEST_F(DocsExamples, EveryExampleOfTheScriptingGuideRunsAsWritten) {
    const Guide guide = ReadGuide(std::filesystem::path(OVERMATCH_SOURCE_DIR) / kGuide);
    for (int line : guide.unmarked)
        ADD_FAILURE() << kGuide << ":" << line
                      << ": a fenced block without an example marker on the line before it";
    int run = 0;
    for (const Block& block : guide.blocks) {
        const std::string& marker = block.marker;
        if (marker == "session") {
            RunSession(block);
        } else if (marker.starts_with("file ")) {
            const std::string name = marker.substr(5);
            ASSERT_EQ(std::filesystem::path(name).filename(), name)
                << Where(block, 0) << "a file name, not a path";
            WriteFile(dir / name, Joined(block.lines));
            continue;
        } else if (marker == "script" || marker.starts_with("script ")) {
            RunScript(block, marker.size() > 7 ? marker.substr(7) : "");
        } else if (marker == "excerpt" || !block.marked) {
            continue;
        } else {
            ADD_FAILURE() << kGuide << ":" << block.line << ": an unknown example marker \"" << marker
                          << "\"";
            continue;
        }
        ++run;
    }
    // A guide whose examples all lost their markers would pass unseen.
    EXPECT_GT(run, 0) << "no example of " << kGuide << " was run";
}

}  // namespace
}  // namespace overmatch
