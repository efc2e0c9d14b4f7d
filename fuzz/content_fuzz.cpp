// Feeds arbitrary bytes to every content reader: as a scene file, as a template file and as
// the catalogue. A reader may refuse the input; it must never crash or leak.

#include "platform/engine/content/ContentLoader.h"
#include "platform/engine/content/KindRegistry.h"
#include "platform/engine/core/World.h"
#include "profile/GameData.h"
#include "session/GameKinds.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace overmatch;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const KindRegistry kinds = [] {
        KindRegistry k;
        RegisterGameKinds(k);
        return k;
    }();
    std::string_view text(reinterpret_cast<const char*>(data), size);

    std::vector<std::string> catalogueErrors;
    (void)GameData::Parse(text, catalogueErrors);

    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) return 0;
    World world;
    ContentLoader loader(world, kinds);
    const std::vector<std::string> scenes{"Splash", "Menus"};
    loader.SetKnownScenes(&scenes);
    std::vector<ContentError> errors;
    if (auto roots = loader.LoadScene(doc, "fuzz.json", errors)) {
        for (GameObject* root : *roots) world.AttachToScene(*root);
        world.Step(2);
    }
    if (GameObject* templ = loader.LoadTemplate(doc, "fuzz.json", errors)) {
        world.AddTemplate(*templ);
        world.Instantiate(*templ);
        world.Step();
    }
    return 0;
}
