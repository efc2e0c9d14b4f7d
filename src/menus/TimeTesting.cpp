#include "menus/TimeTesting.h"

#include "platform/engine/core/World.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <ratio>

namespace overmatch {
namespace {

// Date-time ticks: 100 ns each.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using Hours = std::chrono::duration<double, std::ratio<3600>>;

}  // namespace

void TimeTesting::Update() {
    if (!world().input().GetKeyDown(kKey)) return;
    // "Now" is the frame loop's time, so a run repeats exactly; the difference does not depend on it.
    const Ticks now{std::llround(world().time() * 1e7)};
    const Ticks later = now + std::chrono::hours(12);
    const Ticks difference = later - now;
    world().log().Info("TimeTesting: {}", difference.count());
    world().log().Info("TimeTesting: {}", std::chrono::duration_cast<Hours>(difference).count());
}

}  // namespace overmatch
