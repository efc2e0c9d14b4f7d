// The match manager through a match scene's frames: both teams placed from the shuffled spawn
// points, the player's side from the profile, deaths counted for the other team with their
// respawns, the deciding kill, and the scenes and profiles beyond the content's limits.

#include "MatchScene.h"

#include "battle/PvPEnemyType.h"
#include "battle/PvPMatchChoice.h"
#include "platform/kit/ActorSide.h"
#include "platform/kit/AmmoDisplay.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/FollowCamera.h"
#include "platform/kit/HealthBar.h"
#include "platform/kit/PlayerController.h"
#include "profile/CatalogueServices.h"
#include "profile/GameData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace overmatch {
namespace {

using test::MatchSetup;

// Each test sets the profile, starts a match, causes deaths with Kill and advances the world past
// the match's delays: 3 s for the player's respawn and the protection, 5 s for the result. The
// checks step just short of a delay and then just beyond it, such as 2.9 s and then 0.2 s. The
// helpers compare places and check what follows the player. StartMatch may be called repeatedly in
// one test, while the profile, the log and the events carry over.
class PvPMatchManagerTest : public test::MatchSceneTest {
protected:
    // Whether the object stands where the point is.
    static bool At(const GameObject& object, const Ref<GameObject>& point) {
        // Positions are floating point, hence the tolerance. It identifies a point only because
        // every spawn point has its own place.
        return Vec3::Distance(object.transform().position(), point->transform().position()) < 1e-4;
    }
    static bool AtOneOf(const GameObject& object, const std::vector<Ref<GameObject>>& points) {
        // For characters whose exact point is left to chance: any point of the array will do.
        return std::any_of(points.begin(), points.end(),
                           [&](const Ref<GameObject>& p) { return At(object, p); });
    }
    // The camera and the ammo display hold the player's motor, the health bar the player object. A
    // respawn makes a new object, so all three must be pointed at it again; the tests call this
    // after a start and after a respawn.
    void ExpectFollowed(GameObject& player) {
        CharacterMotor* motor = player.GetComponent<CharacterMotor>();
        // Stops the helper before the null camera would be dereferenced.
        ASSERT_NE(match().mainPlayerCamera(), nullptr);
        EXPECT_EQ(match().mainPlayerCamera()->GetComponent<FollowCamera>()->target.Get(), motor);
        EXPECT_EQ(Object("Canvas/Hud/Health").GetComponent<HealthBar>()->target.Get(), &player);
        EXPECT_EQ(Object("Canvas/Hud/Ammo").GetComponent<AmmoDisplay>()->motor.Get(), motor);
    }
};

TEST_F(PvPMatchManagerTest, EachMatchTypePlacesBothTeamsOnTheirShuffledPointsWithTheirMarks) {
    for (MatchType type : {MatchType::_2v2, MatchType::_4v4}) {
        SCOPED_TRACE(static_cast<int>(type));
        StartMatch({.matchType = type});
        // The player fills one place of its team: a 2v2 has 1 teammate and 2 opponents, a 4v4 has
        // 3 and 4.
        const int size = TeamSizeOf(type);
        EXPECT_EQ(match().numberOfEnemy(), size);
        const std::vector<GameObject*> teammates = Teammates();
        const std::vector<GameObject*> opponents = Opponents();
        ASSERT_EQ(teammates.size(), static_cast<std::size_t>(size - 1));
        ASSERT_EQ(opponents.size(), static_cast<std::size_t>(size));
        // Spawn point i of each shuffled array, in spawn order.
        for (std::size_t i = 0; i < teammates.size(); ++i) {
            // The match's own arrays hold the shuffled order once it has started, so index i is
            // the point that character i was given.
            EXPECT_TRUE(At(*teammates[i], match().antiTerroristSpawnPoints[i])) << "teammate " << i;
            EXPECT_EQ(teammates[i]->GetComponent<ActorSide>()->side, 1);
            // Everyone stands still until the countdown ends.
            EXPECT_FALSE(BrainOn(*teammates[i]));
        }
        for (std::size_t i = 0; i < opponents.size(); ++i) {
            EXPECT_TRUE(At(*opponents[i], match().terroristSpawnPoints[i])) << "opponent " << i;
            EXPECT_EQ(opponents[i]->GetComponent<ActorSide>()->side, 2);
            EXPECT_FALSE(BrainOn(*opponents[i]));
        }
        GameObject* player = match().currentPlayer();
        ASSERT_NE(player, nullptr);
        EXPECT_TRUE(AtOneOf(*player, match().playerAntiTerroristSpawnPoints));
        ExpectFollowed(*player);
        EXPECT_EQ(controller().matchManager.Get(), &match());
    }
}

// The menus' map choice sets the size one scene plays; the scene's largest size bounds it.
TEST_F(PvPMatchManagerTest, AChosenMatchTypeReplacesTheScenesUpToItsLargest) {
    // Must be set before the scene opens, as the manager takes the choice when it places the
    // teams.
    world.State<PvPMatchChoice>().matchType = MatchType::_4v4;
    StartMatch({.matchType = MatchType::_2v2});
    EXPECT_EQ(match().matchType, MatchType::_4v4);
    EXPECT_EQ(Opponents().size(), 4u);

    // The choice asks for 5 a side and the scene allows 3, so 3v3 is played and the cut is logged.
    world.State<PvPMatchChoice>().matchType = MatchType::_5v5;
    StartMatch({.matchType = MatchType::_2v2, .largestMatchType = MatchType::_3v3});
    EXPECT_EQ(match().matchType, MatchType::_3v3);
    EXPECT_TRUE(world.log().Contains("beyond this scene's largest"));
    EXPECT_EQ(PvPMatchChoice::Parse("3v3"), MatchType::_3v3);
    // A name that is no match type gives an empty result, not a default.
    EXPECT_EQ(PvPMatchChoice::Parse("6v6"), std::nullopt);
    EXPECT_EQ(PvPMatchChoice::NameOf(MatchType::_5v5), "5v5");
}

TEST_F(PvPMatchManagerTest, TheShuffleDrawsOverTheWholeArrayWithTheWorldsSource) {
    StartMatch();
    std::vector<Ref<GameObject>> points = match().playerAntiTerroristSpawnPoints;
    const std::vector<Ref<GameObject>> before = points;
    std::vector<Ref<GameObject>> expected = before;
    // The copy draws the same numbers as the world's source without advancing it. It has to be
    // taken before Shuffle runs, or the two sequences would differ.
    Random copy = world.random();
    // Repeats the expected draws: one for each position, each over the full range. With 3 points
    // every step draws from 0 to 2, not only from the positions still ahead. A change to the range
    // or the number of draws would break this match.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        std::swap(expected[i],
                  expected[static_cast<std::size_t>(copy.Range(0, static_cast<int>(expected.size())))]);
    }
    // The vector is shuffled in place and returned by reference.
    EXPECT_EQ(&match().Shuffle(points), &points);
    EXPECT_EQ(points, expected);
    // The two smallest cases: a single entry can only swap with itself, and an empty array needs
    // no draw.
    std::vector<Ref<GameObject>> one(before.begin(), before.begin() + 1), none;
    EXPECT_EQ(match().Shuffle(one), std::vector<Ref<GameObject>>(before.begin(), before.begin() + 1));
    EXPECT_TRUE(match().Shuffle(none).empty());
}

TEST_F(PvPMatchManagerTest, OnlyTheProfilesSideOneIsAntiTerrorists) {
    struct Case {
        int pvpType;
        CharacterType side;
    };
    // Every value but 1 stands for terrorists, including 0, which is neither side's number.
    for (const Case& c : {Case{1, CharacterType::AntiTerrorists}, Case{2, CharacterType::Terrorists},
                          Case{0, CharacterType::Terrorists}}) {
        SCOPED_TRACE(c.pvpType);
        prefs().SetPvPType(c.pvpType);
        // Both lists get index 1, the second of their two templates, so either side finds a valid
        // entry.
        prefs().SetCurrentlySelectedAntiTerroristCharacter(1);
        prefs().SetCurrentlySelectedTerroristCharacter(1);
        StartMatch();
        EXPECT_EQ(match().characterType, c.side);
        const bool anti = c.side == CharacterType::AntiTerrorists;
        GameObject* player = match().currentPlayer();
        ASSERT_NE(player, nullptr);
        EXPECT_TRUE(AtOneOf(
            *player, anti ? match().playerAntiTerroristSpawnPoints : match().playerTerroristSpawnPoints));
        EXPECT_EQ(player->GetComponent<CharacterHealth>()->maximumHealth, 230);
        // The teammates take the player's side's array, whatever its number.
        for (GameObject* teammate : Teammates()) {
            EXPECT_TRUE(
                AtOneOf(*teammate, anti ? match().antiTerroristSpawnPoints : match().terroristSpawnPoints));
            // The mark tells the player's team from the opponents, not one faction from the other:
            // teammates carry 1 even as terrorists.
            EXPECT_EQ(teammate->GetComponent<ActorSide>()->side, 1);
        }
        // Index 1 exists in both lists, so no fallback may be logged.
        EXPECT_FALSE(world.log().Contains("has no entry"));
    }
}

TEST_F(PvPMatchManagerTest, ASelectedCharacterBeyondTheListPlacesTheFirstAndLogsIt) {
    // One step beyond each end: the list holds two templates, so 0 and 1 are valid.
    for (int selected : {2, -1}) {
        SCOPED_TRACE(selected);
        // The log outlives a match, so an old message could otherwise satisfy the check below.
        world.log().Clear();
        prefs().SetCurrentlySelectedAntiTerroristCharacter(selected);
        StartMatch();
        ASSERT_NE(match().currentPlayer(), nullptr);
        EXPECT_TRUE(world.log().Contains("pvPAntiTerroristCharacters has no entry"));
    }
}

TEST_F(PvPMatchManagerTest,
       EveryCopyOfThePlayerCarriesTheSelectedGunAndAGunBeyondTheInventoryCarriesTheFirst) {
    struct Case {
        int selected;
        const char* carried;
        bool logged;
    };
    // The inventory holds the Pistol at 0 and the Rifle at 1. Both 2 and -1 miss it and fall back
    // to the Pistol with a log entry.
    for (const Case& c : {Case{1, "Rifle", false}, Case{2, "Pistol", true}, Case{-1, "Pistol", true}}) {
        SCOPED_TRACE(c.selected);
        world.log().Clear();
        prefs().SetCurrentlySelectedGun(c.selected);
        StartMatch();
        EndCountdown();
        // The gun is read from the copy that arrives 3 s after this death, so a weapon given only
        // to the first copy would not pass.
        Kill(*match().currentPlayer());
        world.Advance(3.1);
        const auto& carried = match().currentPlayer()->GetComponent<PlayerController>()->weaponToEquip();
        ASSERT_TRUE(carried.has_value());
        EXPECT_EQ(carried->name, c.carried);
        EXPECT_EQ(world.log().Contains("the player's inventory has no gun"), c.logged);
        EXPECT_EQ(prefs().GetCurrentlySelectedGun(), c.selected) << "the stored gun is left as it is";
    }
}

TEST_F(PvPMatchManagerTest, TooFewSpawnPointsOrTemplatesPlaceWhatTheyCanAndLogTheRest) {
    // A 4v4 wants 3 teammates and 4 opponents. With two points a side, each side gets 2.
    StartMatch({.matchType = MatchType::_4v4, .aiPoints = 2});
    EXPECT_EQ(Teammates().size(), 2u);
    EXPECT_EQ(Opponents().size(), 2u);
    EXPECT_TRUE(world.log().Contains("antiTerroristSpawnPoints has 2 points"));
    EXPECT_TRUE(world.log().Contains("terroristSpawnPoints has 2 points"));

    world.log().Clear();
    StartMatch({.playerPoints = 0});
    EXPECT_NE(match().currentPlayer(), nullptr) << "the player keeps its template's pose";
    EXPECT_TRUE(world.log().Contains("playerAntiTerroristSpawnPoints is empty"));

    // A side without a computer-controlled template fields nobody but the player.
    auto data = std::make_shared<GameData>(*Catalogue(world));
    data->pvPAIAntiTerroristCharacters.clear();
    world.State<CatalogueServices>().gameData = data;
    world.log().Clear();
    StartMatch();
    EXPECT_TRUE(Teammates().empty());
    // The opposing side is still complete: a missing template empties only its own side.
    EXPECT_EQ(Opponents().size(), 2u);
    EXPECT_TRUE(world.log().Contains("pvPAIAntiTerroristCharacters is empty"));
}

TEST_F(PvPMatchManagerTest, APlayersDeathCountsAtOnceAndANewCopyComesThreeSecondsLater) {
    StartMatch();
    EndCountdown();
    GameObject* first = match().currentPlayer();
    ASSERT_NE(first, nullptr);
    // Kept so that the body can be told from the new copy and followed after the respawn.
    Ref<GameObject> old(first);
    Kill(*first);
    // Read without a frame in between: the count and its text change within the death itself.
    EXPECT_EQ(TextOf("Canvas/Hud/EnemyKills"), "1");
    EXPECT_EQ(match().enemyTeamKillCount, 1);
    EXPECT_EQ(Teammates().size(), 1u) << "nobody replaces the player's teammates";

    // 2.9 s and then 0.2 s enclose the 3 s delay: no new copy at 2.9, a new one by 3.1.
    world.Advance(2.9);
    EXPECT_EQ(match().currentPlayer(), old.Get()) << "not before 3 s";
    world.Advance(0.2);
    GameObject* second = match().currentPlayer();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, old.Get());
    EXPECT_TRUE(AtOneOf(*second, match().playerAntiTerroristSpawnPoints));
    ExpectFollowed(*second);
    // The new copy takes over the existing camera; creating another at each respawn would leave
    // two here.
    EXPECT_EQ(world.FindObjectsOfType<FollowCamera>().size(), 1u) << "the one camera of the match is reused";
    ASSERT_TRUE(old.Get()->activeSelf()) << "the body lies until 5 s after the death";
    // 3.1 + 2.0 = 5.1 s after the death, past the 5 s for which the body lies.
    world.Advance(2.0);
    EXPECT_FALSE(old.Get()->activeSelf());
}

TEST_F(PvPMatchManagerTest, ABotsDeathBelowTheTargetBringsAFightingProtectedReplacementAtOnce) {
    StartMatch();
    EndCountdown();
    // Each side loses one, so each count reaches 1 and neither gets to the target of 3.
    for (bool teammate : {false, true}) {
        SCOPED_TRACE(teammate ? "teammate" : "opponent");
        GameObject* dead = teammate ? Teammates().front() : Opponents().front();
        // The list keeps the dead and new characters go on its end. So it grows by one at a
        // respawn, and its last entry is the replacement.
        const std::size_t before = match().currentlyActiveAI().size();
        Kill(*dead);
        EXPECT_EQ(TextOf(teammate ? "Canvas/Hud/EnemyKills" : "Canvas/Hud/PlayerKills"), "1");
        ASSERT_EQ(match().currentlyActiveAI().size(), before + 1);
        GameObject* replacement = match().currentlyActiveAI().back().Get();
        const PvPEnemyType* type = replacement->GetComponent<PvPEnemyType>();
        EXPECT_EQ(type->isPlayerAI, teammate);
        EXPECT_EQ(type->isEnemy, !teammate);
        EXPECT_EQ(replacement->GetComponent<ActorSide>()->side, teammate ? 1 : 2);
        // The countdown is over, so a replacement fights at once instead of waiting as the first
        // teams did.
        EXPECT_TRUE(BrainOn(*replacement));
        EXPECT_TRUE(AtOneOf(*replacement,
                            teammate ? match().antiTerroristSpawnPoints : match().terroristSpawnPoints));

        CharacterHealth* health = replacement->GetComponent<CharacterHealth>();
        // Three hits: at 0 s and 2.9 s the protection takes them, at 3.1 s the health falls.
        health->Hit(50);
        world.Advance(2.9);
        health->Hit(50);
        EXPECT_EQ(health->health, 230) << "protected for 3 s";
        world.Advance(0.2);
        health->Hit(50);
        // Asks only for a loss, not for an exact amount.
        EXPECT_LT(health->health, 230);
    }
}

TEST_F(PvPMatchManagerTest, TheDecidingKillHaltsEveryBrainAndBringsOneResultFiveSecondsLater) {
    StartMatch({.maxKillInMatch = 2});
    EndCountdown();
    Kill(*Opponents().front());
    // The target is 2, so the first death still brings a replacement and both places are filled.
    ASSERT_EQ(Opponents().size(), 2u);
    const std::size_t spawned = match().currentlyActiveAI().size();
    Kill(*Opponents().front());
    EXPECT_TRUE(match().isDecided());
    EXPECT_EQ(match().currentlyActiveAI().size(), spawned) << "no respawn";
    // Goes through the whole list, bodies included, so no brain of the match may be left on.
    for (const Ref<GameObject>& ai : match().currentlyActiveAI()) EXPECT_FALSE(BrainOn(*ai.Get()));

    // The player shoots the halted opponent before the result: nothing more counts.
    Kill(*Opponents().front());
    // The count stays at the deciding 2, though a third opponent has died.
    EXPECT_EQ(match().playerTeamKillCount, 2);
    EXPECT_EQ(TextOf("Canvas/Hud/PlayerKills"), "2");
    EXPECT_EQ(match().currentlyActiveAI().size(), spawned);

    world.Advance(4.9);
    EXPECT_FALSE(Active("Canvas/Victory"));
    world.Advance(0.2);
    EXPECT_TRUE(Active("Canvas/Victory"));
    EXPECT_FALSE(Active("Canvas/Defeat"));
    EXPECT_EQ(prefs().GetCash(), 300);
    EXPECT_EQ(prefs().GetPvPCounter(), 1);
    EXPECT_EQ(world.timeScale(), 1e-7f);

    // The result had all but stopped time. At full speed again, any late respawn or second result
    // would have the time to appear.
    world.SetTimeScale(1);
    world.Advance(10);
    // A player's death after the result must not turn the victory into a defeat or change the pay.
    Kill(*match().currentPlayer());
    world.Advance(10);
    EXPECT_FALSE(Active("Canvas/Defeat"));
    EXPECT_EQ(prefs().GetCash(), 300);
    EXPECT_EQ(prefs().GetPvPCounter(), 1);
    EXPECT_EQ(controller().isResultRequested(), true);
}

TEST_F(PvPMatchManagerTest, APlayerRespawnDueAfterTheDecisionStillComesAndTheBrainsStayHalted) {
    StartMatch({.maxKillInMatch = 2});
    EndCountdown();
    // Held by reference to tell the dead player from the copy that follows.
    Ref<GameObject> player(match().currentPlayer());
    Kill(*player.Get());
    // The player's death was the first point and this is the second, which reaches the target
    // while the respawn is still pending.
    Kill(*Teammates().front());  // the opponents' second point decides
    EXPECT_TRUE(match().isDecided());
    world.Advance(3.1);
    GameObject* second = match().currentPlayer();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, player.Get());
    // The late copy is wired up like any other, so the view follows the player until the result.
    ExpectFollowed(*second);
    for (GameObject* bot : Teammates()) EXPECT_FALSE(BrainOn(*bot));
    for (GameObject* bot : Opponents()) EXPECT_FALSE(BrainOn(*bot));
    // 3.1 + 2 = 5.1 s after the deciding kill, so the result is due.
    world.Advance(2);
    EXPECT_TRUE(Active("Canvas/Defeat"));
    EXPECT_FALSE(Active("Canvas/Victory"));
    EXPECT_EQ(prefs().GetCash(), 0);
    EXPECT_EQ(prefs().GetPvPCounter(), 0);
}

TEST_F(PvPMatchManagerTest, AKillTargetOfZeroOrLessEndsTheMatchAtTheFirstDeath) {
    // After one death the count is 1, which equals neither 0 nor -3. Only a test for "at least the
    // target" ends the match here; a test for equality would let it run on.
    for (int target : {0, -3}) {
        SCOPED_TRACE(target);
        StartMatch({.maxKillInMatch = target});
        EndCountdown();
        Kill(*Teammates().front());
        EXPECT_TRUE(match().isDecided());
        world.Advance(5.1);
        EXPECT_TRUE(Active("Canvas/Defeat"));
    }
}

TEST_F(PvPMatchManagerTest, ACharacterWithoutATeamFlagIsNotCounted) {
    StartMatch();
    EndCountdown();
    // Created straight from the template, without the manager that would set its team flags.
    GameObject* stranger = &world.Instantiate(*world.FindTemplate("AIAnti"));
    Kill(*stranger);
    // Neither count can be negative, so a sum of 0 means both are 0.
    EXPECT_EQ(match().playerTeamKillCount + match().enemyTeamKillCount, 0);
    EXPECT_TRUE(world.log().Contains("died without a team flag"));
}

TEST_F(PvPMatchManagerTest, ADeathsTeamIsReadFromThePlayerFlagThenTheOpponentFlagThenTheTeammateFlag) {
    struct Case {
        bool isPlayer, isEnemy, isPlayerAI;
        bool playerTeam;  // the death counts for the opposing team
    };
    // All seven combinations with at least one flag set. Take {false, true, true}: the opponent
    // flag is read before the teammate flag, so the death counts for the player's team. In {true,
    // true, false} the player flag comes first and the opponents get the point.
    const Case cases[] = {
        {true, false, false, true}, {false, true, false, false}, {false, false, true, true},
        {true, true, false, true},  {true, false, true, true},   {false, true, true, false},
        {true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "isPlayer " << c.isPlayer << " isEnemy " << c.isEnemy
                                        << " isPlayerAI " << c.isPlayerAI);
        // A new match in each case, so both counts start from 0.
        StartMatch();
        EndCountdown();
        GameObject& stranger = world.Instantiate(*world.FindTemplate("AIAnti"));
        PvPEnemyType& type = *stranger.GetComponent<PvPEnemyType>();
        type.isPlayer = c.isPlayer;
        type.isEnemy = c.isEnemy;
        type.isPlayerAI = c.isPlayerAI;
        Kill(stranger);
        EXPECT_EQ(match().enemyTeamKillCount, c.playerTeam ? 1 : 0);
        EXPECT_EQ(match().playerTeamKillCount, c.playerTeam ? 0 : 1);
    }
}

TEST_F(PvPMatchManagerTest, AMatchDecidedDuringTheCountdownStaysHaltedWhenItEnds) {
    StartMatch({.maxKillInMatch = 1});
    Kill(*Opponents().front());
    EXPECT_TRUE(match().isDecided());
    // The result comes while the countdown, still above 0 s after 9 s, is going.
    world.Advance(5.1);
    EXPECT_TRUE(Active("Canvas/Victory"));
    // Without this the countdown would crawl at the result's 1e-7 scale.
    world.SetTimeScale(1);
    EndCountdown();
    // The end of the countdown normally switches every brain on and sets the match running. A
    // decided match must do neither.
    for (const Ref<GameObject>& ai : match().currentlyActiveAI()) EXPECT_FALSE(BrainOn(*ai.Get()));
    EXPECT_FALSE(PvPGameStateManager::isGameRunning(world));
    EXPECT_FALSE(Active("Canvas/Controls/Pause"));
}

}  // namespace
}  // namespace overmatch
