/*
 * Holds the gun shop's display figures in one constant table, where a gun's number is its row
 * index.
 */
#include "menus/GunStatistics.h"

#include <array>
#include <cstddef>

namespace overmatch {
namespace {

constexpr std::array<GunStatistics, 12> kGuns{{
    {"30", "20", "40", 0.5f, 0.55f, 0.45f},
    {"40", "16", "50", 0.45f, 0.65f, 0.5f},
    {"40", "14", "55", 0.7f, 0.5f, 0.55f},
    {"100", "10", "60", 0.8f, 0.2f, 0.75f},
    {"30", "20", "40", 0.9f, 0.3f, 0.4f},
    {"40", "16", "50", 0.7f, 0.6f, 0.9f},
    {"40", "14", "55", 0.75f, 0.6f, 0.7f},
    {"100", "10", "60", 0.7f, 0.7f, 0.8f},
    {"30", "20", "40", 0.6f, 0.8f, 0.75f},
    {"40", "16", "50", 0.3f, 0.2f, 0.4f},
    {"40", "14", "55", 0.3f, 0.2f, 0.4f},
    {"100", "10", "60", 0.3f, 0.2f, 0.4f},
}};

}  // namespace

const GunStatistics* GunStatistics::Of(int gun) {
    // Negative numbers are refused before the cast, which would turn them into huge indexes. With
    // twelve rows, gun 11 gets the last and gun 12 gets null.
    if (gun < 0 || static_cast<std::size_t>(gun) >= kGuns.size()) return nullptr;
    return &kGuns[static_cast<std::size_t>(gun)];
}

}  // namespace overmatch
