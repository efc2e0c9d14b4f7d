#pragma once
// Gives a character one of its interchangeable hair and face variants, drawn anew from the
// world's random source at each activation; an empty list leaves its variants as they are.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>
#include <vector>

namespace overmatch {

class RandomBody : public Component {
public:
    static constexpr std::string_view kKindName = "RandomBody";

    std::vector<Ref<GameObject>> hairs;
    std::vector<Ref<GameObject>> faces;

    int hairsIndex() const { return hairsIndex_; }
    int faceIndex() const { return faceIndex_; }

    void OnEnable() override;

    static void Reflect(Reflector<RandomBody>& r) {
        r.Field("hairs", &RandomBody::hairs)
            .Field("faces", &RandomBody::faces)
            .Live("hairsIndex", &RandomBody::hairsIndex_)
            .Live("faceIndex", &RandomBody::faceIndex_);
    }

private:
    // Hides every variant and shows one drawn at random; -1 for an empty list.
    int ShowOneOf(const std::vector<Ref<GameObject>>& variants);

    int hairsIndex_ = -1;
    int faceIndex_ = -1;
};

}  // namespace overmatch
