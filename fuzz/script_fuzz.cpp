// Feeds arbitrary lines to the script reader: a line may be refused with a CommandError, never
// crash.

#include "terminal/CommandError.h"
#include "terminal/ScriptLine.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace overmatch;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        ScriptLine line = ScriptLine::Parse(text);
        for (std::size_t i = 0; i < line.argumentCount(); ++i) {
            (void)line.argument(i);
            (void)line.RestFrom(i);
        }
    } catch (const CommandError&) {
    }
    return 0;
}
