#pragma once
// What a world needs from a content pack to play the game: the pack's templates and scenes,
// the catalogue in world.State<CatalogueServices>(), and the game's rules for the shooter
// kit's characters. `play` and the tests that play the shipped content build worlds this way.

#include "platform/engine/reflection/ContentContext.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace overmatch {

class ContentPack;
class KindRegistry;
class World;
struct GameData;

// DIR/catalogue.json, or null with its problems appended to `errors`.
std::shared_ptr<const GameData> LoadCatalogue(const std::filesystem::path& directory,
                                              std::vector<ContentError>& errors);

// False, with every problem in `errors`, when the pack's templates or its catalogue do not load.
bool InstallGameContent(World& world, const KindRegistry& kinds, const ContentPack& pack,
                        std::vector<ContentError>& errors);

}  // namespace overmatch
