#pragma once
// A child process run from an argv array (no shell), its standard input and output piped to
// this one line by line, standard error shared. It can be killed with SIGKILL at any moment;
// the destructor kills and reaps a child still running, so none is left behind.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace overmatch {

class ChildProcess {
public:
    // Throws std::runtime_error when the program cannot be started.
    explicit ChildProcess(const std::vector<std::string>& argv);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of its output without the line end; nullopt at the end of its output.
    std::optional<std::string> ReadLine();
    // False when the child no longer reads (it has ended).
    bool WriteLine(const std::string& line);
    void CloseInput();
    void Kill();
    // Waits for the end; the exit status, or minus the signal that ended it.
    int Wait();

private:
    pid_t pid_ = -1;
    int in_ = -1;   // its standard input
    int out_ = -1;  // its standard output
    std::string buffer_;
    std::optional<int> status_;
};

}  // namespace overmatch
