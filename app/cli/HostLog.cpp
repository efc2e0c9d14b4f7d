/*
 * Builds the logger of a run from up to two sinks, a rotating file and standard error, each with
 * its own pattern but the same escaping flag. A file that cannot be opened costs only that sink:
 * the reason goes to `problem` and the logger is returned all the same.
 */
#include "cli/HostLog.h"

#include "terminal/TerminalText.h"

#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <system_error>
#include <vector>

namespace overmatch {

namespace {
// The size at which the file is rotated. With the three older files kept beside the current one,
// the log takes about 4 MiB at most.
constexpr std::size_t kLogFileBytes = 1024 * 1024;
constexpr std::size_t kLogFiles = 3;

// `%*`: the line's text escaped as the `log` command prints it, so that a text holding a line
// break stays one line of the file and nothing in it acts on the terminal it is read on.
class EscapedText final : public spdlog::custom_flag_formatter {
public:
    void format(const spdlog::details::log_msg& msg, const std::tm&, spdlog::memory_buf_t& dest) override {
        const std::string text = EscapeForTerminal(std::string_view(msg.payload.data(), msg.payload.size()));
        dest.append(text.data(), text.data() + text.size());
    }
    // The pattern formatter copies its custom flags through this; the flag has no state, so a new
    // one is a full copy.
    std::unique_ptr<custom_flag_formatter> clone() const override { return std::make_unique<EscapedText>(); }
};

std::unique_ptr<spdlog::formatter> Formatter(const std::string& pattern) {
    auto formatter = std::make_unique<spdlog::pattern_formatter>();
    // The flag must be added before the pattern is set, since setting it is what resolves `%*`.
    formatter->add_flag<EscapedText>('*').set_pattern(pattern);
    return formatter;
}
}  // namespace

std::shared_ptr<spdlog::logger> MakeHostLogger(const std::filesystem::path& logFile, bool verbose,
                                               std::string& problem) {
    std::vector<spdlog::sink_ptr> sinks;
    try {
        std::error_code ec;
        // A failure here is not checked: opening the file then fails too, and the catch below
        // reports it.
        if (logFile.has_parent_path()) std::filesystem::create_directories(logFile.parent_path(), ec);
        // The `_st` sinks take no lock, so the logger must be used from one thread at a time.
        auto file = std::make_shared<spdlog::sinks::rotating_file_sink_st>(logFile.string(), kLogFileBytes,
                                                                           kLogFiles);
        file->set_formatter(Formatter("[%Y-%m-%d %H:%M:%S.%e] [%l] %*"));
        sinks.push_back(std::move(file));
    } catch (const std::exception& e) {
        problem = std::string("cannot write the log file: ") + e.what();
    }
    if (verbose) {
        auto err = std::make_shared<spdlog::sinks::stderr_sink_st>();
        err->set_formatter(Formatter("log: %l: %*"));
        sinks.push_back(std::move(err));
    }
    // Without a file and without --verbose there are no sinks, and lines logged here go nowhere.
    auto logger = std::make_shared<spdlog::logger>("overmatch", sinks.begin(), sinks.end());
    logger->set_level(spdlog::level::info);
    // Each line that passes the level is flushed at once, so an abrupt end of the program does not
    // lose lines held in a buffer.
    logger->flush_on(spdlog::level::info);
    return logger;
}

}  // namespace overmatch
