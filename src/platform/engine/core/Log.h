#pragma once
// The platform log: every diagnostic line of the game goes here. Lines are kept in
// memory (tests and the host's `log` command read them) and optionally forwarded to
// a spdlog logger. Owned by the World; services that live outside a world take a Log&.

#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace spdlog {
class logger;
}

namespace overmatch {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    void Write(LogLevel level, std::string text);

    void Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
    void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
    void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }

    template <typename... Args>
    void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

    // Lines are also handed to this logger (the host's file or terminal); null keeps them in memory only.
    void SetOutput(std::shared_ptr<spdlog::logger> output) { output_ = std::move(output); }

private:
    std::vector<LogLine> lines_;
    std::shared_ptr<spdlog::logger> output_;
};

std::string_view ToString(LogLevel level);

}  // namespace overmatch
