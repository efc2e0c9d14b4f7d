/*
 * Binds the four channels to the one-letter names that content uses, without checking their range.
 */
#include "platform/engine/Color.h"

#include "platform/engine/Reflector.h"

namespace overmatch {

void Color::Reflect(Reflector<Color>& r) {
    r.Field("r", &Color::r).Field("g", &Color::g).Field("b", &Color::b).Field("a", &Color::a);
}

}  // namespace overmatch
