#pragma once
// What the host says about a profile store it cannot use as asked: a profile that cannot be
// opened or is another program's is refused, never moved or overwritten; one whose writes do
// not reach the file makes the command fail.

#include "platform/services/SqlitePreferenceStore.h"

#include <filesystem>
#include <optional>
#include <string>

namespace overmatch {

// The line (without "overmatch: ") that refuses a profile that cannot be read now or is not
// ours; nullopt when the profile can be used.
std::optional<std::string> ProfileRefusal(const SqlitePreferenceStore& store,
                                          const std::filesystem::path& path);

// Why a change did not reach the file, for the end of the line that says so: the first write
// error (": the file is read-only", ": database is locked"), or "" when none is known.
std::string UnkeptReason(const SqlitePreferenceStore& store);

}  // namespace overmatch
