#pragma once
// The directory of the page's static files. A request names a file inside it and nothing
// else: a name that climbs out of it (`..`, however it was encoded before the server decoded
// it), a link that leads out of it, or anything but a regular file is not found.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace overmatch {

class WebRoot {
public:
    explicit WebRoot(std::filesystem::path directory);

    // The file that a request's decoded path names ("/" is index.html), or nullopt.
    std::optional<std::filesystem::path> Resolve(std::string_view requestPath) const;
    // The media type a browser needs for the file's name.
    static std::string ContentType(const std::filesystem::path& file);

private:
    std::filesystem::path directory_;
};

}  // namespace overmatch
