// A person at a terminal: `overmatch play` on a pseudo-terminal that is both its input and its
// output, typed into key by key and read as a person reads the screen. What comes back is
// awaited with a generous bound, never a fixed pause.

#include "ProgramRun.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace overmatch {
namespace {

using test::ShippedContent;
using test::TempDirectory;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr auto kPatience = std::chrono::seconds(30);
constexpr std::string_view kTitleColour = "\x1b[1;36m";

class TerminalSession {
public:
    TerminalSession(const TempDirectory& dir, std::vector<std::string> arguments,
                    std::vector<std::string> environment = {}) {
        const std::string home = (dir / "home").string();
        std::filesystem::create_directories(home);
        arguments.insert(arguments.begin(), OVERMATCH_BINARY);
        std::vector<char*> argv;
        for (std::string& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string_view entry(*e);
            if (!entry.starts_with("HOME=") && !entry.starts_with("TERM=") &&
                !entry.starts_with("NO_COLOR=") && !entry.starts_with("XDG_DATA_HOME="))
                env.emplace_back(entry);
        }
        env.push_back("HOME=" + home);
        env.push_back("TERM=xterm");
        env.insert(env.end(), environment.begin(), environment.end());
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        const std::string cwd = (dir / "").string();
        winsize size{};
        size.ws_col = 100;
        size.ws_row = 40;
        pid_ = forkpty(&terminal_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            if (chdir(cwd.c_str()) != 0) _exit(126);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        if (pid_ < 0) ADD_FAILURE() << "cannot open a pseudo-terminal: " << std::strerror(errno);
    }

    ~TerminalSession() {
        if (pid_ > 0 && !finished_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (terminal_ >= 0) close(terminal_);
    }

    void Type(std::string_view keys) {
        if (write(terminal_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
            ADD_FAILURE() << "cannot type into the terminal";
    }

    // Reads until `text` shows after what was read before; true when it did in time. What it
    // read up to and with the text is then taken, so the next wait looks beyond it.
    bool Await(std::string_view text, std::chrono::milliseconds patience = kPatience) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (true) {
            if (const auto at = screen_.find(text, taken_); at != std::string::npos) {
                taken_ = at + text.size();
                return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count()))) return false;
        }
    }

    // Waits until the line editor has the terminal to itself: keys pass one by one, Ctrl-C is a
    // key, and the prompt is drawn. A key typed before then may be lost while it sets up.
    bool AwaitEditing() {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            termios modes{};
            if (tcgetattr(terminal_, &modes) == 0 && !(modes.c_lflag & (ISIG | ICANON)) && Await("> ", {}))
                return true;
            ReadSome(10);
        }
        return false;
    }

    // Waits until the terminal turns Ctrl-C into a signal again: the line editor has handed the
    // line on and the command runs.
    bool AwaitCommandRunning() {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            termios modes{};
            if (tcgetattr(terminal_, &modes) == 0 && (modes.c_lflag & ISIG)) return true;
            ReadSome(10);
        }
        return false;
    }

    // The exit status once the program has ended by itself, after the rest of its output.
    int Finish() {
        while (ReadSome(static_cast<int>(std::chrono::milliseconds(kPatience).count()))) {
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        finished_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    const std::string& screen() const { return screen_; }

private:
    bool ReadSome(int milliseconds) {
        pollfd wanted{terminal_, POLLIN, 0};
        if (poll(&wanted, 1, milliseconds) <= 0) return false;
        char buffer[4096];
        const ssize_t got = read(terminal_, buffer, sizeof buffer);
        if (got <= 0) return false;
        screen_.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    pid_t pid_ = -1;
    int terminal_ = -1;
    bool finished_ = false;
    std::string screen_;
    std::size_t taken_ = 0;
};

class AtATerminal : public ::testing::Test {
protected:
    std::vector<std::string> Play(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"play", "--profile", profile.string(), "--content", ShippedContent()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    TempDirectory dir;
    std::filesystem::path profile = dir / "profile.db";
};

TEST_F(AtATerminal, LinesAreEditedRecalledAcrossSessionsAndCompleted) {
    {
        TerminalSession person(dir, Play({"--scene", "Smoke"}));
        ASSERT_TRUE(person.Await("Time stands still at the prompt"));
        ASSERT_TRUE(person.AwaitEditing());
        person.Type("scene\r");
        ASSERT_TRUE(person.Await("Smoke (build index"));
        person.Type("\x1b[A\r");  // the arrow up recalls the command before
        EXPECT_TRUE(person.Await("Smoke (build index"));
        person.Type("sce\t\r");  // a command word completes
        EXPECT_TRUE(person.Await("Smoke (build index"));
        person.Type("tap Canvas/Home/Ne\t\r");  // and a path of the screen
        EXPECT_TRUE(person.Await("Canvas/Second"));
        person.Type("quit\r");
        EXPECT_TRUE(person.Await("session: "));
        EXPECT_EQ(person.Finish(), 0);
    }
    TerminalSession again(dir, Play({"--scene", "Smoke"}));
    ASSERT_TRUE(again.AwaitEditing());
    again.Type("\x1b[A\r");  // the last session's last command: quit
    EXPECT_TRUE(again.Await("session: "));
    EXPECT_EQ(again.Finish(), 0);
}

TEST_F(AtATerminal, CtrlCStopsALongWaitAndThePromptSaysHowToQuit) {
    TerminalSession person(dir, Play({"--scene", "Smoke"}));
    ASSERT_TRUE(person.AwaitEditing());
    person.Type("wait 30000000\r");  // a year of frames
    ASSERT_TRUE(person.Await("wait 30000000"));
    ASSERT_TRUE(person.AwaitCommandRunning());
    person.Type("\x03");
    ASSERT_TRUE(person.Await("stopped (Ctrl-C)")) << person.screen();
    ASSERT_TRUE(person.AwaitEditing());
    person.Type("active Canvas/Second\r");
    EXPECT_TRUE(person.Await("inactive"));
    ASSERT_TRUE(person.AwaitEditing());
    person.Type("\x03");
    EXPECT_TRUE(person.Await("`quit`, `exit` or Ctrl-D ends the session"));
    ASSERT_TRUE(person.AwaitEditing());
    person.Type("quit\r");
    EXPECT_TRUE(person.Await("session: ")) << person.screen();
    EXPECT_EQ(person.Finish(), 0);
}

TEST_F(AtATerminal, AnEmptyLineLetsASecondPassAndTheScreenSaysWhatIsPending) {
    TerminalSession person(dir, Play({"--fresh"}));
    ASSERT_TRUE(person.Await("loading 0 %, the menus open in 3.0 s"));
    ASSERT_TRUE(person.AwaitEditing());
    person.Type("\r");
    EXPECT_TRUE(person.Await("loading 33 %, the menus open in 2.0 s"));
    person.Type("\r\r\r");
    EXPECT_TRUE(person.Await("Canvas/Home"));
    person.Type("quit\r");
    EXPECT_TRUE(person.Await("session: 4 s played, 0 levels won, 0 lost, 0 cash earned"));
    EXPECT_EQ(person.Finish(), 0);
}

TEST_F(AtATerminal, TheWalkToTheNextCoverSaysHowLongItTakes) {
    test::SetLevelSelectedProfile(dir, profile, 1);
    TerminalSession person(dir, Play({"--scene", "StoryOne_Levels"}));
    EXPECT_TRUE(person.Await("next cover in 2.3 s"));  // 8 m at 3.5 m/s
    ASSERT_TRUE(person.AwaitEditing());
    person.Type("\r");
    EXPECT_TRUE(person.Await("next cover in 1.3 s"));
    person.Type("quit\r");
    EXPECT_EQ(person.Finish(), 0);
}

TEST_F(AtATerminal, TheFirstLevelIsWonWithFireAlone) {
    test::SetLevelSelectedProfile(dir, profile, 1);
    TerminalSession person(dir, Play({"--scene", "StoryOne_Levels"}));
    // Two empty lines to the first cover, the short form of fire, the number of Move up.
    for (std::string_view keys :
         {"\r", "\r", "f 60\r", "f 60\r", "tap 3\r", "wait 9\r", "f 60\r", "wait 5\r"}) {
        ASSERT_TRUE(person.AwaitEditing()) << person.screen();
        person.Type(keys);
    }
    EXPECT_TRUE(person.Await("result completed")) << person.screen();
    ASSERT_TRUE(person.AwaitEditing());
    person.Type("quit\r");
    EXPECT_TRUE(
        person.Await("1 level won, 0 lost, " + std::to_string(test::ShippedLevelCash(1)) + " cash earned"))
        << person.screen();
    EXPECT_EQ(person.Finish(), 0);
}

TEST_F(AtATerminal, ColourShowsAtAColourTerminalOnly) {
    {
        TerminalSession person(dir, Play({"--scene", "Smoke"}));
        ASSERT_TRUE(person.AwaitEditing());
        person.Type("quit\r");
        EXPECT_EQ(person.Finish(), 0);
        EXPECT_THAT(person.screen(), HasSubstr(kTitleColour));
    }
    {
        TerminalSession person(dir, Play({"--scene", "Smoke"}), {"NO_COLOR=1"});
        ASSERT_TRUE(person.AwaitEditing());
        person.Type("quit\r");
        EXPECT_EQ(person.Finish(), 0);
        EXPECT_THAT(person.screen(), Not(HasSubstr(kTitleColour)));
    }
    // Typed at a terminal, read through a file: the plain screen.
    const test::ProgramRun piped =
        test::RunOvermatch(dir, Play({"--scene", "Smoke"}), test::TypedAtATerminal("show\nquit\n"));
    EXPECT_EQ(piped.status, 0);
    EXPECT_THAT(piped.out, Not(HasSubstr("\x1b[")));
}

}  // namespace
}  // namespace overmatch
