/*
 * Starts a program with its standard input and output on two pipes and trades whole lines with it.
 * The constructor either yields a running child or throws with both pipes closed. ReadLine
 * collects raw chunks in buffer_ and hands out one line at a time. status_ stays empty until Wait
 * has reaped the child, and Kill, Wait and the destructor all go by it.
 */
#include "autoplay/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace overmatch {

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
    int input[2];
    int output[2];
    // Close-on-exec keeps these ends out of other children started meanwhile; a sibling holding a
    // copy of the write end would delay the end of output. The dup2 copies below lose the flag, so
    // the child keeps its own two.
    if (pipe2(input, O_CLOEXEC) != 0) throw std::runtime_error(std::strerror(errno));
    if (pipe2(output, O_CLOEXEC) != 0) {
        close(input[0]);
        close(input[1]);
        throw std::runtime_error(std::strerror(errno));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const int failed = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child has its copies now. Were output[1] still open here, read would never report the
    // end after the child's death.
    close(input[0]);
    close(output[1]);
    in_ = input[1];
    out_ = output[0];
    if (failed != 0) {
        close(in_);
        close(out_);
        throw std::runtime_error(fmt::format("{} cannot be started: {}", argv[0], std::strerror(failed)));
    }
}

ChildProcess::~ChildProcess() {
    if (!status_) {
        Kill();
        Wait();
    }
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
}

std::optional<std::string> ChildProcess::ReadLine() {
    for (;;) {
        const auto end = buffer_.find('\n');
        if (end != std::string::npos) {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return line;
        }
        char chunk[4096];
        const ssize_t n = read(out_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

bool ChildProcess::WriteLine(const std::string& line) {
    if (in_ < 0) return false;
    const std::string text = line + '\n';
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(in_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void ChildProcess::CloseInput() {
    if (in_ >= 0) close(in_);
    in_ = -1;
}

void ChildProcess::Kill() {
    // Once the child is reaped its pid may belong to another process, so no signal goes out after
    // that.
    if (!status_ && pid_ > 0) kill(pid_, SIGKILL);
}

int ChildProcess::Wait() {
    if (status_) return *status_;
    int raw = 0;
    while (waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
    }
    // An exit with status 3 gives 3, a death by SIGKILL (signal 9) gives -9.
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? -WTERMSIG(raw) : -1;
    return *status_;
}

}  // namespace overmatch
