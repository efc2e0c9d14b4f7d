#pragma once
// A colour with float channels in [0, 1] (not enforced: designers may over-brighten), used by
// widgets, lights and the device's ambient light. A plain record, so content can author it as
// {"r": 1, "g": 0.5, "b": 0, "a": 1}.

namespace overmatch {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    bool operator==(const Color&) const = default;

    // A template over the reflector, so that a colour needs nothing of the reflection layer.
    template <typename Reflector>
    static void Reflect(Reflector& r) {
        r.Field("r", &Color::r).Field("g", &Color::g).Field("b", &Color::b).Field("a", &Color::a);
    }
};

inline constexpr Color kWhite{1, 1, 1, 1};

}  // namespace overmatch
