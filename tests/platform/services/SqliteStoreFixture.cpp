/*
 * Implements the fixture's helpers: raw byte access to files, two path queries that take an error
 * code rather than throw, a log check, and a way to run a callback in a forked child without root
 * rights, whose answer comes back over a pipe as text.
 */
#include "SqliteStoreFixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace overmatch::test {

namespace fs = std::filesystem;

void SqlitePreferenceStoreTest::WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string SqlitePreferenceStoreTest::ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool SqlitePreferenceStoreTest::Present(const fs::path& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link counts as present.
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

std::string SqlitePreferenceStoreTest::BytesIfFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec) ? ReadFile(path) : "";
}

std::string SqlitePreferenceStoreTest::AsUnprivilegedUser(const std::function<std::string()>& use) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return "no pipe";
    pid_t child = fork();
    if (child == -1) return "no fork";
    if (child == 0) {
        close(pipeFds[0]);
        // The group goes first: once setuid has given up root, setgid would be refused.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        const std::string seen = use();
        if (write(pipeFds[1], seen.data(), seen.size()) < 0) _exit(2);
        _exit(0);
    }
    // Without this close, read would never see end of file. Draining before waitpid keeps a child
    // whose answer overfills the pipe from blocking forever.
    close(pipeFds[1]);
    std::string seen;
    char buffer[256];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        seen.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child) return "not waited for";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return fmt::format("the child ended with {}", status);
    return seen;
}

bool SqlitePreferenceStoreTest::LoggedError() const {
    return std::any_of(log_.Lines().begin(), log_.Lines().end(),
                       [](const LogLine& line) { return line.level == LogLevel::Error; });
}

}  // namespace overmatch::test
