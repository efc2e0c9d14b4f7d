#include "platform/engine/EngineKinds.h"

#include "platform/engine/Animator.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Dropdown.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/KindRegistry.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/ScreenBlocker.h"
#include "platform/engine/Slider.h"
#include "platform/engine/SphereCollider.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/TriggerEvent.h"

namespace overmatch {

void RegisterEngineKinds(KindRegistry& kinds) {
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
    kinds.Add<BoxCollider>();
    kinds.Add<SphereCollider>();
    kinds.Add<Rigidbody>();
    kinds.Add<Rigidbody2D>();
    kinds.Add<TriggerEvent>();
}

}  // namespace overmatch
