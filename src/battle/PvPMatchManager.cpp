/*
 * Sets up both teams of a match, keeps score of deaths and decides who wins. OnEnable settles the
 * team size and the player's side, which PartsOf turns into the spawn points and templates of
 * either team; Start then places everyone. A death comes in through Died, which raises one team's
 * count and either replaces the dead combatant or, at the kill target, decides the match and asks
 * PvPGameStateManager for the result. Placement draws from the world's random generator, so the
 * order of the draws is part of what a seed reproduces.
 */
#include "battle/PvPMatchManager.h"

#include "ads/AnalyticsEvents.h"
#include "battle/PvPEnemyType.h"
#include "battle/PvPGameStateManager.h"
#include "battle/PvPMatchChoice.h"
#include "campaign/SelectedGun.h"
#include "platform/engine/core/World.h"
#include "platform/kit/AIFighterBrain.h"
#include "platform/kit/ActorSide.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/FollowCamera.h"
#include "profile/CatalogueServices.h"
#include "profile/ProfileServices.h"

#include <fmt/format.h>

#include <utility>

namespace overmatch {

namespace {

void EnableBrain(GameObject& combatant, bool on) {
    if (AIFighterBrain* brain = combatant.GetComponent<AIFighterBrain>()) brain->SetEnabled(on);
}

}  // namespace

void PvPMatchManager::Reflect(Reflector<PvPMatchManager>& r) {
    using M = PvPMatchManager;
    r.Field("matchType", &M::matchType)
        .Field("largestMatchType", &M::largestMatchType)
        .Field("characterType", &M::characterType)
        .Field("maxKillInMatch", &M::maxKillInMatch)
        .Field("enemyTeamKillCount", &M::enemyTeamKillCount)
        .Field("playerTeamKillCount", &M::playerTeamKillCount)
        .Field("playerAntiTerroristSpawnPoints", &M::playerAntiTerroristSpawnPoints)
        .Field("antiTerroristSpawnPoints", &M::antiTerroristSpawnPoints)
        .Field("playerTerroristSpawnPoints", &M::playerTerroristSpawnPoints)
        .Field("terroristSpawnPoints", &M::terroristSpawnPoints)
        .Live("numberOfEnemy", &M::numberOfEnemy_)
        .Live("decided", &M::decided_)
        .Handler("SpawnPlayer", &M::SpawnPlayer)
        .Handler("MatchStarted", &M::MatchStarted)
        .Handler("RespawnPlayerAI", &M::RespawnPlayerAI)
        .Handler("RespawnEnemyAI", &M::RespawnEnemyAI);
}

PvPMatchManager* PvPMatchManager::instance(World& world) {
    return world.State<PvPMatchManagerStatics>().instance.Get();
}

void PvPMatchManager::Awake() { world().State<PvPMatchManagerStatics>().instance = this; }

void PvPMatchManager::OnEnable() {
    if (const std::optional<MatchType> chosen = world().State<PvPMatchChoice>().matchType) {
        if (*chosen > largestMatchType) {
            world().log().Error(
                "PvPMatchManager: the chosen match type {} is beyond this scene's largest, {}",
                PvPMatchChoice::NameOf(*chosen), PvPMatchChoice::NameOf(largestMatchType));
        }
        // The cap is the larger of the scene's two sizes: a chosen 5v5 with a largest of 3v3 and
        // an authored 4v4 becomes 4v4, while a chosen 2v2 stays 2v2. The comparisons need the
        // enumerators to rise with team size.
        matchType = std::min(*chosen, std::max(largestMatchType, matchType));
    }
    numberOfEnemy_ = TeamSizeOf(matchType);
    // A stored side other than AntiTerroristsSide plays as Terrorists.
    characterType = Prefs(world()).GetPvPType() == PlayerPrefsManager::AntiTerroristsSide
                        ? CharacterType::AntiTerrorists
                        : CharacterType::Terrorists;
}

void PvPMatchManager::Start() {
    // Shuffled before anyone is placed, because PointOf walks these lists by index: that gives
    // random places with no list entry used twice in the opening line-up. The player's own lists
    // are drawn from at random instead.
    Shuffle(antiTerroristSpawnPoints);
    Shuffle(terroristSpawnPoints);
    SpawnPlayer();
    // The player fills one place of the team: a 4v4 adds 3 teammates here and 4 opponents below. A
    // missing point ends that team's loop, and the match goes on with fewer.
    for (int i = 0; i < numberOfEnemy_ - 1; ++i) {
        GameObject* point = PointOf(Team::Player, i);
        if (!point) break;
        SpawnAI(Team::Player, point);
    }
    for (int i = 0; i < numberOfEnemy_; ++i) {
        GameObject* point = PointOf(Team::Opposing, i);
        if (!point) break;
        SpawnAI(Team::Opposing, point);
    }
    // Gives CompletedCountDown the manager whose MatchStarted it calls.
    if (PvPGameStateManager* controller = PvPGameStateManager::instance(world())) {
        controller->matchManager = this;
    } else {
        world().log().Error("PvPMatchManager: the match scene has no PvPGameStateManager");
    }
}

std::vector<Ref<GameObject>>& PvPMatchManager::Shuffle(std::vector<Ref<GameObject>>& whatToShuffle) {
    const int n = static_cast<int>(whatToShuffle.size());
    for (int i = 0; i < n; ++i) {
        // Drawn over 0 to n - 1, so a position may swap with itself. With A, B, C and the draws 2,
        // 0, 0 the list becomes C B A, then B C A, then A C B.
        const int j = world().random().Range(0, n);
        std::swap(whatToShuffle[static_cast<std::size_t>(i)], whatToShuffle[static_cast<std::size_t>(j)]);
    }
    return whatToShuffle;
}

PvPMatchManager::TeamParts PvPMatchManager::PartsOf(Team team) const {
    const GameData* data = Catalogue(world());
    // True when both tests agree. For a player on the Terrorists, the player's team gives false ==
    // true and so the terrorist lists, and the opposing team gives false == false and so the
    // anti-terrorist ones.
    const bool anti = (characterType == CharacterType::AntiTerrorists) == (team == Team::Player);
    if (anti) {
        return {&antiTerroristSpawnPoints, "antiTerroristSpawnPoints",
                data ? &data->pvPAIAntiTerroristCharacters : nullptr, "pvPAIAntiTerroristCharacters"};
    }
    return {&terroristSpawnPoints, "terroristSpawnPoints", data ? &data->pvPAITerroristCharacters : nullptr,
            "pvPAITerroristCharacters"};
}

GameObject* PvPMatchManager::PointOf(Team team, int index) {
    const TeamParts parts = PartsOf(team);
    if (index >= static_cast<int>(parts.points->size())) {
        world().log().Error(
            "PvPMatchManager: {} has {} points; a {}v{} match needs more, so fewer are placed",
            parts.pointsName, parts.points->size(), numberOfEnemy_, numberOfEnemy_);
        return nullptr;
    }
    GameObject* point = (*parts.points)[static_cast<std::size_t>(index)].Get();
    if (!point) world().log().Error("PvPMatchManager: {}[{}] names no spawn point", parts.pointsName, index);
    return point;
}

// Unlike the walk through PointOf, this may give several combatants the same point, as no draw is
// remembered.
GameObject* PvPMatchManager::RandomPoint(const std::vector<Ref<GameObject>>& points, std::string_view what) {
    if (points.empty()) {
        world().log().Error("PvPMatchManager: {} is empty", what);
        return nullptr;
    }
    const int drawn = world().random().Range(0, static_cast<int>(points.size()));
    GameObject* point = points[static_cast<std::size_t>(drawn)].Get();
    if (!point) world().log().Error("PvPMatchManager: {}[{}] names no spawn point", what, drawn);
    return point;
}

const TemplateRef* PvPMatchManager::DrawTemplate(Team team) {
    const TeamParts parts = PartsOf(team);
    if (!parts.templates || parts.templates->empty()) {
        world().log().Error("PvPMatchManager: the catalogue's {} is empty; no combatant is placed",
                            parts.templatesName);
        return nullptr;
    }
    const int drawn = world().random().Range(0, static_cast<int>(parts.templates->size()));
    const TemplateRef& ref = (*parts.templates)[static_cast<std::size_t>(drawn)];
    // Checked here so that Place can dereference Resolve without a test. The returned pointer
    // leads into the catalogue's own list, not into the local parts.
    if (!ref.Resolve(world())) {
        world().log().Error("PvPMatchManager: {}[{}] names no template '{}'", parts.templatesName, drawn,
                            ref.name());
        return nullptr;
    }
    return &ref;
}

GameObject* PvPMatchManager::SpawnAI(Team team, GameObject* point) {
    const TemplateRef* ref = DrawTemplate(team);
    return ref ? Place(team, *ref, *point) : nullptr;
}

GameObject* PvPMatchManager::Place(Team team, const TemplateRef& ref, GameObject& point) {
    // The brain is not touched here: MatchStarted switches on those placed at the start, Respawn
    // the ones it adds.
    GameObject& copy = world().Instantiate(*ref.Resolve(world()), point.transform().position(),
                                           point.transform().rotation());
    // One counter serves both teams and the player: a full 4v4 opens with Player_1, Teammate_2 to
    // Teammate_4 and Opponent_5 to Opponent_8, and the next copy gets 9.
    copy.SetName(fmt::format("{}_{}", team == Team::Player ? "Teammate" : "Opponent", ++spawned_));
    if (ActorSide* side = copy.GetComponent<ActorSide>()) {
        side->side = team == Team::Player ? kPlayerTeamSide : kOpposingTeamSide;
    }
    if (PvPEnemyType* type = copy.GetComponent<PvPEnemyType>()) {
        (team == Team::Player ? type->isPlayerAI : type->isEnemy) = true;
    } else {
        world().log().Error("PvPMatchManager: '{}' has no PvPEnemyType; its deaths are not counted",
                            ref.name());
    }
    // Entries are never removed, so the list grows with each respawn and its readers have to
    // expect null ones.
    currentlyActiveAI_.emplace_back(&copy);
    return &copy;
}

// Runs in Start and again after a death of the human player that leaves the match undecided. Each
// run reads the selected character from the profile and makes a new copy, so the gun, the camera
// target and the displays are set again below.
void PvPMatchManager::SpawnPlayer() {
    const GameData* data = Catalogue(world());
    if (!data) {
        world().log().Error("PvPMatchManager: no catalogue; no player is placed");
        return;
    }
    const bool anti = characterType == CharacterType::AntiTerrorists;
    PlayerPrefsManager prefs = Prefs(world());
    playerIndex_ = anti ? prefs.GetCurrentlySelectedAntiTerroristCharacter()
                        : prefs.GetCurrentlySelectedTerroristCharacter();
    const auto& templates = anti ? data->pvPAntiTerroristCharacters : data->pvPTerroristCharacters;
    const std::string_view listName = anti ? "pvPAntiTerroristCharacters" : "pvPTerroristCharacters";
    const TemplateRef* ref = GameData::At(templates, playerIndex_, world().log(), listName);
    // A selection the list does not hold falls back to the first entry; with an empty list this
    // lookup fails too, and no player is placed.
    if (!ref) {
        playerIndex_ = 0;
        ref = GameData::At(templates, 0, world().log(), listName);
    }
    GameObject* original = ref ? ref->Resolve(world()) : nullptr;
    if (!original) {
        world().log().Error("PvPMatchManager: no player template to place");
        return;
    }
    GameObject* point = RandomPoint(anti ? playerAntiTerroristSpawnPoints : playerTerroristSpawnPoints,
                                    anti ? "playerAntiTerroristSpawnPoints" : "playerTerroristSpawnPoints");
    GameObject& player =
        point ? world().Instantiate(*original, point->transform().position(), point->transform().rotation())
              : world().Instantiate(*original);
    player.SetName(fmt::format("Player_{}", ++spawned_));
    currentPlayer_ = &player;
    SelectedGun::Equip(world(), player, "PvPMatchManager");

    // The camera is made once and kept: a respawn finds it here and only gives it a new target.
    if (!mainPlayerCamera_) {
        if (GameObject* camera = data->pvPMainCamera.Resolve(world())) {
            mainPlayerCamera_ = &world().Instantiate(*camera);
        } else {
            world().log().Error("PvPMatchManager: no camera template '{}'", data->pvPMainCamera.name());
        }
    }
    if (GameObject* camera = mainPlayerCamera_.Get()) {
        if (FollowCamera* follow = camera->GetComponentInChildren<FollowCamera>()) {
            follow->target = player.GetComponentInChildren<CharacterMotor>();
        }
    }
    if (PvPGameStateManager* controller = PvPGameStateManager::instance(world())) {
        controller->InitHealthBar(&player);
    }
}

// Here isPlayer means that the dead combatant was on the player's team, human or not, so the point
// goes to the opposing side.
void PvPMatchManager::Died(GameObject* who, bool isPlayer) {
    const std::string path = who ? who->Path() : std::string("(none)");
    if (decided_) {
        world().log().Info("PvPMatchManager: '{}' died after the match was decided; nothing counts it", path);
        return;
    }
    PvPGameStateManager* controller = PvPGameStateManager::instance(world());
    int& count = isPlayer ? enemyTeamKillCount : playerTeamKillCount;
    ++count;
    if (controller) {
        if (isPlayer) {
            controller->SetEnemyKillCount(count);
        } else {
            controller->SetPlayerKillCount(count);
        }
    }
    // With a target of 20 and enemyTeamKillCount at 18, a teammate's death makes it 19 and a
    // replacement comes; the next makes it 20 and the player loses. A target of 0 or 1 is met by
    // the first death.
    if (count < maxKillInMatch) {
        // Tells the human from a teammate. On the player's team, a dead combatant without the
        // component, or a null who, is replaced by a computer-controlled teammate.
        const PvPEnemyType* type = who ? who->GetComponent<PvPEnemyType>() : nullptr;
        if (!isPlayer) {
            RespawnEnemyAI();
        } else if (type && type->isPlayer) {
            Invoke(&PvPMatchManager::SpawnPlayer, kPlayerRespawnDelay);
        } else {
            RespawnPlayerAI();
        }
        return;
    }
    // Set before the controller and the brains are touched, so a death reported from then on
    // counts for nothing.
    decided_ = true;
    if (controller) {
        if (isPlayer) {
            controller->LevelFailed(kResultDelay);
        } else {
            controller->LevelCompleted(kResultDelay);
        }
    } else {
        world().log().Error("PvPMatchManager: the match is decided but no PvPGameStateManager shows it");
    }
    // Reached with or without a controller, so the fight stops even when no result can be shown.
    DeactivateAll();
}

void PvPMatchManager::RespawnPlayerAI() { Respawn(Team::Player); }

void PvPMatchManager::RespawnEnemyAI() { Respawn(Team::Opposing); }

// The template is drawn first, then the point.
void PvPMatchManager::Respawn(Team team) {
    const TemplateRef* ref = DrawTemplate(team);
    if (!ref) return;
    const TeamParts parts = PartsOf(team);
    GameObject* point = RandomPoint(*parts.points, parts.pointsName);
    if (!point) return;
    // Place returns a valid copy, as DrawTemplate has made sure that ref resolves. MatchStarted
    // wakes only what is placed by the countdown's end, so a later copy has to be woken here.
    EnableBrain(*Place(team, *ref, *point), true);
}

void PvPMatchManager::MatchStarted() {
    AnalyticsEvents::Report(world(), "PvP_Stars");
    // A match decided during the countdown (a script's kill) stays halted.
    if (decided_) return;
    for (const Ref<GameObject>& ref : currentlyActiveAI_) {
        if (GameObject* combatant = ref.Get()) EnableBrain(*combatant, true);
    }
}

// Searches the world rather than currentlyActiveAI_, so brains this manager did not spawn are
// halted too.
void PvPMatchManager::DeactivateAll() {
    for (AIFighterBrain* brain : world().FindObjectsOfType<AIFighterBrain>()) brain->SetEnabled(false);
}

}  // namespace overmatch
