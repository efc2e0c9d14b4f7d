#pragma once
// `overmatch content check [DIR]`: loads every template and scene of a content pack with every
// kind the game knows, prints every problem found (file, object, field, message) and fails if
// there is one.

#include "cli/HostOptions.h"

#include <filesystem>
#include <optional>
#include <ostream>

namespace overmatch {

// `directory` (the positional argument) wins over --content.
int RunContentCheck(const HostOptions& host, const std::optional<std::filesystem::path>& directory,
                    std::ostream& out, std::ostream& err);

}  // namespace overmatch
