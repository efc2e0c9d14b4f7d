/*
 * Step leaves the world untouched and ignores the time step.
 */
#include "platform/engine/Physics.h"

namespace overmatch {

void Physics::Step(double dt) {
    (void)dt;
    (void)world_;
}

}  // namespace overmatch
