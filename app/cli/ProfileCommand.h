#pragma once
// `overmatch profile show|reset|set`: the stored profile, read and written through the same
// SQLite store that play uses.

#include "cli/HostOptions.h"

#include <ostream>
#include <string>

namespace overmatch {

int RunProfileShow(const HostOptions& host, std::ostream& out, std::ostream& err);
int RunProfileReset(const HostOptions& host, std::ostream& out, std::ostream& err);
// `type` is int, float or string; a value that is not one of its type is refused.
int RunProfileSet(const HostOptions& host, const std::string& key, const std::string& type,
                  const std::string& value, std::ostream& out, std::ostream& err);

}  // namespace overmatch
