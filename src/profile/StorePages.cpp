/*
 * Builds the addresses of the store pages from the catalogue and asks the device to open them. The
 * public openers fetch the catalogue, compose an address and pass it to Open, which logs a
 * refusal. They return false when there is no catalogue or the device declines.
 */
#include "profile/StorePages.h"

#include "platform/engine/core/DeviceServices.h"
#include "platform/engine/core/World.h"
#include "profile/CatalogueServices.h"

#include <fmt/format.h>

namespace overmatch {
namespace {

// The store's pages hang below its address; a trailing "/" in the content is not doubled.
std::string StorePage(const GameData& data, std::string_view path, std::string_view id) {
    // Trimming shortens only this view, not the catalogue's string: "host//" becomes "host", and
    // the path brings its own leading slash.
    std::string_view base = data.storeAddress;
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    return fmt::format("{}{}?id={}", base, path, PercentEncode(id));
}

bool Open(World& world, const std::string& address, std::string_view what) {
    if (world.device().OpenURL(address)) return true;
    world.log().Warning("the device did not open the {} ({})", what, address);
    return false;
}

}  // namespace

// Works byte by byte, so "A&b c" becomes "A%26b%20c" and the id stays a single query value.
std::string PercentEncode(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (char ch : value) {
        // Where char is signed, byte 0xC3 would be -61 and print as "-3D"; the cast makes it "C3".
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += fmt::format("%{:02X}", c);
        }
    }
    return out;
}

std::string AppDetailsAddress(const GameData& data, std::string_view appId) {
    return StorePage(data, "/store/apps/details", appId);
}

std::string DeveloperPageAddress(const GameData& data) {
    return StorePage(data, "/store/apps/developer", data.developerName);
}

bool OpenAppDetailsPage(World& world, std::string_view appId) {
    const GameData* data = Catalogue(world);
    return data && Open(world, AppDetailsAddress(*data, appId), "app store page");
}

bool OpenDeveloperPage(World& world) {
    const GameData* data = Catalogue(world);
    return data && Open(world, DeveloperPageAddress(*data), "developer page");
}

bool OpenSocialPage(World& world) {
    const GameData* data = Catalogue(world);
    // The social page is passed on exactly as authored, with no trimming or encoding.
    return data && Open(world, data->socialPage, "social page");
}

}  // namespace overmatch
