#pragma once
// Holds its own physics body at rest: each physics step the body's velocity is set to zero.

#include "platform/engine/core/Component.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>

namespace overmatch {

class Cat : public Component {
public:
    static constexpr std::string_view kKindName = "Cat";

    void Start() override;
    void FixedUpdate() override;

    static void Reflect(Reflector<Cat>&) {}

private:
    Ref<Rigidbody> body_;
};

}  // namespace overmatch
