/*
 * Puts the engine's component types into a registry, one Add for each type, so that code which
 * looks a kind up by name can find them.
 */
#include "platform/engine/EngineKinds.h"

#include "platform/engine/content/KindRegistry.h"
#include "platform/engine/media/Animator.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/media/MeshRenderer.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/engine/physics/TriggerEvent.h"
#include "platform/engine/widgets/Button.h"
#include "platform/engine/widgets/Dropdown.h"
#include "platform/engine/widgets/Image.h"
#include "platform/engine/widgets/InputField.h"
#include "platform/engine/widgets/ScreenBlocker.h"
#include "platform/engine/widgets/Slider.h"
#include "platform/engine/widgets/Text.h"
#include "platform/engine/widgets/Toggle.h"

namespace overmatch {

void RegisterEngineKinds(KindRegistry& kinds) {
    // A new engine component needs both its include above and an Add here. Without the Add,
    // ContentLoader gets null from the registry's Find, reports an unknown component kind, and the
    // whole scene or template that names it is discarded.
    kinds.Add<Text>();
    kinds.Add<Image>();
    kinds.Add<Button>();
    kinds.Add<Toggle>();
    kinds.Add<Slider>();
    kinds.Add<InputField>();
    kinds.Add<Dropdown>();
    kinds.Add<ScreenBlocker>();
    kinds.Add<AudioSource>();
    kinds.Add<Animator>();
    kinds.Add<Camera>();
    kinds.Add<MeshRenderer>();
    kinds.Add<BoxCollider>();
    kinds.Add<SphereCollider>();
    kinds.Add<Rigidbody>();
    kinds.Add<Rigidbody2D>();
    kinds.Add<TriggerEvent>();
}

}  // namespace overmatch
