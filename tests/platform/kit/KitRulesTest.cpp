// The kit's rule hooks with more than one rule each, as the campaign and team battle add
// theirs side by side: every rule of a hook runs, in the order added; of the rules that answer
// a question the last one added decides, and a hook without an answer keeps the kit's own
// behaviour; a rule added while the rules run waits for the next call.

#include "KitWorld.h"

#include "platform/engine/widgets/Image.h"
#include "platform/engine/widgets/Text.h"
#include "platform/kit/Crosshair.h"
#include "platform/kit/NameLabel.h"
#include "platform/kit/PlayerInput.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

namespace overmatch {
namespace {

using ::testing::ElementsAre;

class KitRulesTest : public test::KitWorld {};

// Two rules on each hook stand in for two game modes sharing the kit. The second rule of a pair
// records a value that the first one changed, so the log shows both the order and that the change
// arrived.
TEST_F(KitRulesTest, EveryRuleRunsInTheOrderAddedAndSeesWhatTheEarlierOnesDid) {
    std::vector<std::string> calls;
    rules.onCreated.Add([&](CharacterHealth& h) {
        calls.push_back("campaign:created");
        h.health = h.maximumHealth = 150;
    });
    rules.onCreated.Add([&](CharacterHealth& h) {
        calls.push_back("battle:created " + std::to_string(static_cast<int>(h.health)));
        h.health = h.maximumHealth = 230;
    });
    rules.onDeath.Add([&](CharacterHealth&) { calls.push_back("campaign:death"); });
    rules.onDeath.Add([&](CharacterHealth&) { calls.push_back("battle:death"); });
    rules.beforeShot.Add([&](Gun&, Shot& shot) { shot.damage *= 2; });
    rules.beforeShot.Add([&](Gun&, Shot& shot) {
        calls.push_back("battle:shot " + std::to_string(static_cast<int>(shot.damage)));
    });

    // The created rules have run by the time AddComponent returns. The first sets 150, the second
    // logs that 150 and then writes 230, which is the value left standing.
    auto& made = world.CreateObject("Made").AddComponent<CharacterHealth>();
    EXPECT_EQ(made.health, 230) << "the later rule's health stands";
    EXPECT_THAT(calls, ElementsAre("campaign:created", "battle:created 150"));

    GameObject& shooter = Character("Shooter", {0, 0, 0});
    // Character writes its health after adding the component, so the 230 from the created rules is
    // overwritten and the target really starts at 100.
    GameObject& target = Character("Target", {0, 0, 6}, 2, 100);
    // This is the component's own death event, separate from the rules hook of the same name. The
    // expected list below puts it after both death rules.
    HealthOf(target).onDeath.AddListener(Owner(), [&](GameObject*) { calls.push_back("event"); });
    // Building the two characters ran the created rules as well; without this their entries would
    // stand in front of the ones checked below.
    calls.clear();

    ASSERT_TRUE(GunOf(shooter).FireAt(target));
    // The fixture's gun does 10 damage, the first shot rule makes it 20, and 100 - 20 leaves 80. A
    // shot delivered twice would leave 60.
    EXPECT_EQ(HealthOf(target).health, 80) << "one delivery of the doubled damage";
    HealthOf(target).Kill();
    // Killing a dead character must add nothing: the list below holds each death entry once.
    HealthOf(target).Kill();
    EXPECT_THAT(calls, ElementsAre("battle:shot 20", "campaign:death", "battle:death", "event"));
}

TEST_F(KitRulesTest, TheLastRuleThatAnswersDecidesAndNoAnswerKeepsTheKitsOwn) {
    using Answers = std::vector<std::optional<bool>>;
    struct Case {
        const char* name;
        // One entry per rule, in the order added; nullopt is a rule that is asked but passes.
        Answers crosshair;
        std::vector<std::optional<std::string>> names;
        bool drawn;
        const char* shown;
    };
    const Case cases[] = {
        {"no rules", {}, {}, true, "Agent"},
        {"every rule passes", {std::nullopt, std::nullopt}, {std::nullopt}, true, "Agent"},
        {"one answer", {false}, {"Falcon"}, false, "Falcon"},
        {"a later rule passes", {false, std::nullopt}, {"Falcon", std::nullopt}, false, "Falcon"},
        {"a later rule answers", {false, true}, {"Falcon", "Viper"}, true, "Viper"},
        {"an earlier rule passes", {std::nullopt, true, false}, {std::nullopt, "Viper"}, false, "Viper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world, because rules stay in their hook and those of an earlier
        // case would answer here too.
        World w;
        KitRules& hooks = w.State<KitRules>();
        for (const std::optional<bool>& answer : c.crosshair)
            hooks.crosshairVisible.Add([answer] { return answer; });
        for (const std::optional<std::string>& answer : c.names)
            hooks.playerName.Add([answer] { return answer; });

        // The crosshair shares its object with the image, so the test can check both the
        // crosshair's own answer and whether the image is really drawn.
        auto& mark = w.CreateObject("Crosshair").AddComponent<Image>();
        auto& crosshair = mark.gameObject().AddComponent<Crosshair>();
        GameObject& player = w.CreateObject("Player");
        player.AddComponent<PlayerInput>();
        auto& label = player.AddComponent<NameLabel>();
        w.CreateObject("Label", &player).AddComponent<Text>();
        label.SetDisplayName("Agent");
        // The frame comes after the rules and the display name are in place, and the results are
        // read only after it. In the last case the crosshair rules answer nothing, true, false, so
        // false wins.
        w.Step();

        EXPECT_EQ(crosshair.isVisible(), c.drawn);
        EXPECT_EQ(mark.enabled(), c.drawn);
        EXPECT_EQ(player.GetComponentInChildren<Text>()->text, c.shown);
    }
}

TEST_F(KitRulesTest, ARuleAddedWhileTheRulesRunWaitsForTheNextCall) {
    std::vector<std::string> calls;
    // Enough rules added from inside a call that the hook's storage has to grow under the
    // running rule.
    rules.onDeath.Add([&](CharacterHealth& h) {
        calls.push_back("first:" + h.gameObject().name());
        for (int i = 0; i < 64; ++i)
            rules.onDeath.Add([&, i](CharacterHealth&) {
                // Only the first of the 64 writes, so a single entry shows that the whole batch
                // was reached.
                if (i == 0) calls.push_back("added");
            });
        // Uses the running rule's captures once more after the hook has grown, which works only if
        // the rule itself was not moved or freed meanwhile.
        calls.push_back("first done");
    });
    rules.onDeath.Add([&](CharacterHealth&) { calls.push_back("second"); });

    HealthOf(Character("One", {0, 0, 0})).Kill();
    EXPECT_THAT(calls, ElementsAre("first:One", "first done", "second"));
    calls.clear();
    // The second death runs the two original rules and then the 64 added during the first. It also
    // adds another 64, which wait again, hence one "added" and not two.
    HealthOf(Character("Two", {3, 0, 0})).Kill();
    EXPECT_THAT(calls, ElementsAre("first:Two", "first done", "second", "added"));
}

}  // namespace
}  // namespace overmatch
