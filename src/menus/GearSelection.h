#pragma once
// The gun shop's screen as the other menu screens reach it: its root, which the home screen
// and the level selection open, and the screen its back button returns to.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>

namespace overmatch {

class GearSelection : public Component {
public:
    static constexpr std::string_view kKindName = "GearSelection";

    Ref<GameObject> previousScreen;
    Ref<GameObject> gunSelectionScreen;

    void Start() override;

    // The shop's root: its own object until the first tick has stored it, since an opening
    // screen may activate the shop before the shop has ever run.
    GameObject& screenRoot() const;
    // Opens the shop from a screen: that screen closes, and the back button returns to it.
    void Open(GameObject* from);

    void TakeMyReference(GameObject* screen) { previousScreen = screen; }
    void GoToPreviousScreen();

    static void Reflect(Reflector<GearSelection>& r) {
        r.Field("previousScreen", &GearSelection::previousScreen)
            .Field("gunSelectionScreen", &GearSelection::gunSelectionScreen)
            .Handler("TakeMyReference", &GearSelection::TakeMyReference)
            .Handler("GoToPreviousScreen", &GearSelection::GoToPreviousScreen);
    }
};

}  // namespace overmatch
