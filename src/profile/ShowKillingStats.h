#pragma once
// Whether kill statistics are shown, as a named vocabulary only.

namespace overmatch {

enum class ShowKillingStats : int {
    Yes = 0,
    No = 1,
};

}  // namespace overmatch
