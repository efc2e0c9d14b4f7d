/*
 * Turns a request path into a file under one directory, and a file name into its media type. The
 * constructor stores the directory with its links resolved; Resolve checks the path part by part,
 * resolves the joined result the same way and compares the two, so both sides have to be in
 * canonical form.
 */
#include "web/WebRoot.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <utility>

namespace overmatch {

namespace fs = std::filesystem;

WebRoot::WebRoot(fs::path directory) {
    std::error_code ec;
    // If the directory cannot be resolved, for example because it does not exist, the path is kept
    // as given and nothing is thrown.
    fs::path canonical = fs::canonical(directory, ec);
    directory_ = ec ? std::move(directory) : std::move(canonical);
}

std::optional<fs::path> WebRoot::Resolve(std::string_view requestPath) const {
    if (!requestPath.starts_with('/')) return std::nullopt;
    std::string_view rest = requestPath.substr(1);
    if (rest.empty()) rest = "index.html";
    fs::path relative;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        // A name is taken only as plain words between slashes: no climbing, no empty or
        // current-directory steps, no back-slashes or NULs that another layer could read
        // differently.
        if (part.empty() || part == "." || part == ".." ||
            part.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos)
            return std::nullopt;
        relative /= std::string(part);
        // `/css/a.css` yields `css`, then `a.css`. `/a//b` meets an empty part and is refused, but
        // a single slash at the end just ends the loop.
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    std::error_code ec;
    const fs::path file = fs::canonical(directory_ / relative, ec);
    if (ec || !fs::is_regular_file(file, ec)) return std::nullopt;
    // After links are followed the file must still lie inside the directory.
    const auto [inRoot, inFile] =
        std::mismatch(directory_.begin(), directory_.end(), file.begin(), file.end());
    // Compared by path components, not characters: `/srv/page2/x` does not count as inside
    // `/srv/page`.
    if (inRoot != directory_.end()) return std::nullopt;
    return file;
}

std::string WebRoot::ContentType(const fs::path& file) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kTypes{{
        {".html", "text/html; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".json", "application/json"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".ico", "image/x-icon"},
        {".txt", "text/plain; charset=utf-8"},
        {".woff2", "font/woff2"},
        {".webp", "image/webp"},
    }};
    // The match is case-sensitive: `.HTML` falls through to the general binary type.
    const std::string extension = file.extension().string();
    for (const auto& [ending, type] : kTypes) {
        if (extension == ending) return std::string(type);
    }
    return "application/octet-stream";
}

}  // namespace overmatch
