#pragma once
// The gun shop's statistics of each gun: the three numbers its table shows and the fractions
// its three bars are set to. They are the shop's own figures, fixed per gun number; a gun
// without a row leaves the table as it was.

#include <string_view>

namespace overmatch {

struct GunStatistics {
    std::string_view ammo;
    std::string_view recoil;
    std::string_view damage;
    float ammoBar;
    float recoilBar;
    float damageBar;

    // The row of gun `gun`, or null for a gun number without one.
    static const GunStatistics* Of(int gun);
};

}  // namespace overmatch
