/*
 * Installs a content pack into an empty world and checks what arrives there: the catalogue, the
 * character rules, or the errors when the catalogue is bad or absent. The fixture registers the
 * game's kinds first, then opens and installs a pack in one call. Errors from both steps gather in
 * one list that the tests read afterwards.
 */
#include "session/GameContent.h"

#include "platform/engine/content/ContentPack.h"
#include "platform/engine/content/KindRegistry.h"
#include "platform/engine/core/World.h"
#include "platform/kit/KitRules.h"
#include "platform/services/TempDirectory.h"
#include "profile/CatalogueServices.h"
#include "session/GameKinds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace overmatch {
namespace {

using test::TempDirectory;
using ::testing::HasSubstr;

class GameContentTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterGameKinds(kinds); }

    // A pack that cannot be opened stops here and nothing is installed. The pack lives only for
    // this call, so the tests look at what the install left in the world.
    bool Install(const std::filesystem::path& directory) {
        auto pack = ContentPack::Open(directory, errors);
        return pack && InstallGameContent(world, kinds, *pack, errors);
    }

    KindRegistry kinds;
    World world;
    std::vector<ContentError> errors;
};

TEST_F(GameContentTest, TheShippedPackBringsItsCatalogueAndTheCharacterRules) {
    ASSERT_TRUE(Install(OVERMATCH_SOURCE_DIR "/content"));
    const GameData* data = world.State<CatalogueServices>().gameData.get();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->levelCash_StoryOne.at(0), 100);
    EXPECT_FALSE(world.State<KitRules>().onCreated.empty());
    EXPECT_FALSE(world.State<KitRules>().onDeath.empty());
}

TEST_F(GameContentTest, APackWithoutAGoodCatalogueCannotBePlayed) {
    TempDirectory dir;
    // Starts from a full copy of the shipped pack, so the catalogue is the only thing wrong with
    // it.
    std::filesystem::copy(OVERMATCH_SOURCE_DIR "/content", dir / "content",
                          std::filesystem::copy_options::recursive);
    // The temporary stream is closed at the end of this statement, so the replaced file is
    // complete before the install reads it.
    std::ofstream(dir / "content/catalogue.json") << R"({"levelCash_StoryOne": "lots"})";
    EXPECT_FALSE(Install(dir / "content"));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front().file, "catalogue.json");
    EXPECT_THAT(errors.front().ToString(),
                HasSubstr("catalogue.json: field levelObjectives_StoryOne: missing"));
    // A failed install must not leave a half-read catalogue behind.
    EXPECT_EQ(world.State<CatalogueServices>().gameData, nullptr);

    std::filesystem::remove(dir / "content/catalogue.json");
    // Errors are added to the list, so without this the first entry would still be the one from
    // the previous install.
    errors.clear();
    EXPECT_FALSE(Install(dir / "content"));
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors.front().ToString(), HasSubstr("catalogue.json: cannot be opened"));
}

}  // namespace
}  // namespace overmatch
