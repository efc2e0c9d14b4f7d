#pragma once
// The match manager of a team-battle match scene: the size of both teams and the player's
// side, the placement of the player and of every computer-controlled combatant at the scene's
// spawn points (shuffled first), every death the kit reports, both teams' kill counts, the
// respawns, and the decision when a team reaches the kill target, which halts every brain and
// hands the result to the match controller (PvPGameStateManager).
//
// A match is decided once: a death after the deciding kill (the player may still shoot halted
// opponents until the result shows) counts nothing and respawns no one. A player respawn already
// waiting when the match is decided still comes, as the death that scheduled it counted before
// the decision; the brains stay halted. Each copy is named for its team and
// numbered in spawn order (Player_1, Teammate_2, Opponent_3, ...). A scene or a profile beyond the
// limits the content check holds it to (too few spawn points or templates, a selected
// character beyond its side's list) places what it can and logs the rest.
//
// Depends on the catalogue, the profile, the shooter kit and the analytics hook; reaches the
// match controller through its instance.

#include "platform/engine/content/TemplateRef.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"
#include "profile/CharacterType.h"
#include "profile/MatchType.h"

#include <string_view>
#include <vector>

namespace overmatch {

class PvPMatchManager;
class World;

// Program-run statics: world.State<PvPMatchManagerStatics>().
struct PvPMatchManagerStatics {
    Ref<PvPMatchManager> instance;  // the manager of the loaded match scene; empty without one
};

class PvPMatchManager : public Component {
public:
    static constexpr std::string_view kKindName = "PvPMatchManager";

    using CharacterType = overmatch::CharacterType;
    using MatchType = overmatch::MatchType;

    // The side numbers of the kit's ActorSide: the player's team and the opposing one.
    static constexpr int kPlayerTeamSide = 1;
    static constexpr int kOpposingTeamSide = 2;
    // From the human player's death to its new copy.
    static constexpr double kPlayerRespawnDelay = 3;
    // From the deciding kill to the result.
    static constexpr float kResultDelay = 5;

    static PvPMatchManager* instance(World& world);

    MatchType matchType = MatchType::_4v4;
    // The largest size a choice (PvPMatchChoice) may give this scene; its spawn points are
    // checked against the larger of this and matchType.
    MatchType largestMatchType = MatchType::_5v5;
    CharacterType characterType = CharacterType::AntiTerrorists;
    int maxKillInMatch = 0;
    int enemyTeamKillCount = 0;   // deaths in the player's team
    int playerTeamKillCount = 0;  // deaths in the opposing team
    std::vector<Ref<GameObject>> playerAntiTerroristSpawnPoints;
    std::vector<Ref<GameObject>> antiTerroristSpawnPoints;
    std::vector<Ref<GameObject>> playerTerroristSpawnPoints;
    std::vector<Ref<GameObject>> terroristSpawnPoints;

    // Team size, from the match type on activation.
    int numberOfEnemy() const { return numberOfEnemy_; }
    GameObject* currentPlayer() const { return currentPlayer_.Get(); }
    GameObject* mainPlayerCamera() const { return mainPlayerCamera_.Get(); }
    // Every computer-controlled combatant spawned, in spawn order; destroyed ones read null.
    const std::vector<Ref<GameObject>>& currentlyActiveAI() const { return currentlyActiveAI_; }
    bool isDecided() const { return decided_; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void SpawnPlayer();
    // Permutes the array in place, each position swapped with a draw over the whole array (not
    // only the rest of it): a seed places the same combatants at the same points in every run,
    // so seeded matches, replays and their tests stay the same.
    std::vector<Ref<GameObject>>& Shuffle(std::vector<Ref<GameObject>>& whatToShuffle);
    // A combatant died; `isPlayer`: it was of the player's team.
    void Died(GameObject* who, bool isPlayer);
    // The countdown is over: the placed combatants start fighting.
    void MatchStarted();
    void RespawnPlayerAI();
    void RespawnEnemyAI();

    static void Reflect(Reflector<PvPMatchManager>& r);

private:
    enum class Team { Player, Opposing };
    struct TeamParts {
        const std::vector<Ref<GameObject>>* points = nullptr;
        const char* pointsName = "";
        const std::vector<TemplateRef>* templates = nullptr;  // null without a catalogue
        const char* templatesName = "";
    };
    TeamParts PartsOf(Team team) const;
    // A random template of the team; null when the team has none or the drawn one names no
    // template (logged).
    const TemplateRef* DrawTemplate(Team team);
    // A copy of a random template of the team at `point`, marked as the team's; null when
    // the team has no template (logged).
    GameObject* SpawnAI(Team team, GameObject* point);
    // A copy of `ref` (which resolves) at `point`, named, sided and marked as the team's.
    GameObject* Place(Team team, const TemplateRef& ref, GameObject& point);
    GameObject* PointOf(Team team, int index);
    GameObject* RandomPoint(const std::vector<Ref<GameObject>>& points, std::string_view what);
    void Respawn(Team team);
    void DeactivateAll();

    int numberOfEnemy_ = 4;
    Ref<GameObject> currentPlayer_;
    std::vector<Ref<GameObject>> currentlyActiveAI_;
    Ref<GameObject> mainPlayerCamera_;
    int playerIndex_ = 0;
    int spawned_ = 0;  // combatants placed so far: each copy's name is numbered, so paths tell them apart
    bool decided_ = false;
};

}  // namespace overmatch
