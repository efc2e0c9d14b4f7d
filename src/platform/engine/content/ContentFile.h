#pragma once
// Reading a content file whole, within a bound. A pack's largest file (a level scene) is under
// 100 KB; a file without end (a link to /dev/zero) or a stray disk image is refused at the
// bound instead of being read until memory runs out.

#include <cstddef>
#include <istream>
#include <string>

namespace overmatch {

class ContentFile {
public:
    static constexpr std::size_t kMaxBytes = std::size_t{4} << 20;  // 4 MiB

    // Appends what `in` holds to `out`; false when it holds more than kMaxBytes (nothing
    // beyond the bound is read). A read error shows as in.bad().
    static bool ReadAll(std::istream& in, std::string& out);

    // The message for a file over the bound: "is larger than 4 MiB, the most a content file may hold".
    static std::string TooLarge();
};

}  // namespace overmatch
