/*
 * Builds the host's logger from a rotating file and, if verbose, standard error. A file that
 * cannot be opened is not fatal: the reason goes into `problem` and the logger comes back without
 * that sink.
 */
#include "HostLog.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <system_error>
#include <vector>

namespace overmatch {

namespace {
constexpr std::size_t kLogFileBytes = 1024 * 1024;
// Counts the rotated files kept beside the current one.
constexpr std::size_t kLogFiles = 3;
}  // namespace

std::shared_ptr<spdlog::logger> MakeHostLogger(const std::filesystem::path& logFile, bool verbose,
                                               std::string& problem) {
    std::vector<spdlog::sink_ptr> sinks;
    try {
        // Any error is ignored here, because opening the file then fails and gives the reason.
        std::error_code ec;
        if (logFile.has_parent_path()) std::filesystem::create_directories(logFile.parent_path(), ec);
        auto file = std::make_shared<spdlog::sinks::rotating_file_sink_st>(logFile.string(), kLogFileBytes,
                                                                           kLogFiles);
        file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        sinks.push_back(std::move(file));
    } catch (const std::exception& e) {
        problem = std::string("cannot write the log file: ") + e.what();
    }
    if (verbose) {
        auto err = std::make_shared<spdlog::sinks::stderr_sink_st>();
        err->set_pattern("log: %l: %v");
        sinks.push_back(std::move(err));
    }
    auto logger = std::make_shared<spdlog::logger>("overmatch", sinks.begin(), sinks.end());
    logger->set_level(spdlog::level::info);
    // Flushes after each message, so the last lines survive a crash.
    logger->flush_on(spdlog::level::info);
    return logger;
}

}  // namespace overmatch
