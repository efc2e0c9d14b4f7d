#pragma once
// Hides the placeholder fighters a scene shows while it is authored: on each activation every
// object of `fighterDummy` goes off.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>
#include <vector>

namespace overmatch {

class DummyFighter : public Component {
public:
    static constexpr std::string_view kKindName = "DummyFighter";

    std::vector<Ref<GameObject>> fighterDummy;

    void OnEnable() override {
        for (const Ref<GameObject>& dummy : fighterDummy) {
            if (GameObject* o = dummy.Get()) o->SetActive(false);
        }
    }

    static void Reflect(Reflector<DummyFighter>& r) { r.Field("fighterDummy", &DummyFighter::fighterDummy); }
};

}  // namespace overmatch
