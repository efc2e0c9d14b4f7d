/*
 * Stores each line in memory after handing it to the logger, if one is set.
 */
#include "platform/engine/core/Log.h"

#include <spdlog/logger.h>

namespace overmatch {

void Log::Write(LogLevel level, std::string text) {
    if (output_) {
        switch (level) {
            case LogLevel::Info:
                // A lone string is logged as it stands, not as a format, so braces in it are
                // harmless.
                output_->info(text);
                break;
            case LogLevel::Warning:
                output_->warn(text);
                break;
            case LogLevel::Error:
                output_->error(text);
                break;
        }
    }
    // Moves the text, so this has to follow the forwarding above.
    lines_.push_back(LogLine{level, std::move(text)});
}

bool Log::Contains(std::string_view fragment) const {
    for (const auto& line : lines_) {
        // An empty fragment matches as soon as there is one line.
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

}  // namespace overmatch
