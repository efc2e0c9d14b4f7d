#pragma once
// A colour with float channels in [0, 1] (not enforced: designers may over-brighten), used by
// widgets, lights and the device's ambient light. A plain record, so content can author it as
// {"r": 1, "g": 0.5, "b": 0, "a": 1}.

namespace overmatch {

template <typename T>
class Reflector;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    bool operator==(const Color&) const = default;

    static void Reflect(Reflector<Color>& r);
};

inline constexpr Color kWhite{1, 1, 1, 1};

}  // namespace overmatch
