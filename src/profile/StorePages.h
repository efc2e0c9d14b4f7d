#pragma once
// The pages the menus and banners send the player to: an app's page in the app store, the
// maker's developer page there, and the maker's social page. The addresses come from the
// catalogue; ids are percent-encoded into the query, so an id can never change the address's
// path or add parameters. Pages open through the device service, which refuses anything but
// http, https and the schemes it was configured with.

#include <string>
#include <string_view>

namespace overmatch {

struct GameData;
class World;

// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as %XX.
std::string PercentEncode(std::string_view value);

// The store's app-details page for `appId`: storeAddress + "/store/apps/details?id=" + id.
std::string AppDetailsAddress(const GameData& data, std::string_view appId);
// The store's developer page for the catalogue's developer name.
std::string DeveloperPageAddress(const GameData& data);

// Each opens its page and returns whether the device took the address; without a catalogue,
// or when the device refuses, it logs and returns false.
bool OpenAppDetailsPage(World& world, std::string_view appId);
bool OpenDeveloperPage(World& world);
bool OpenSocialPage(World& world);

}  // namespace overmatch
