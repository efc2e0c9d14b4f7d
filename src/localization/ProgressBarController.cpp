/*
 * Turns a count and a total into a fill amount and a percentage text; either widget may be missing
 * without stopping the other.
 */
#include "localization/ProgressBarController.h"

#include <fmt/format.h>

namespace overmatch {

std::string ProgressBarController::PercentText(int value, int totalvalue) {
    // Nothing to fill is no progress, not a division by zero.
    if (totalvalue == 0) return "0%";
    // Converting before dividing matters: in integers, 1 of 3 would give 0.
    const float percent = static_cast<float>(value) / static_cast<float>(totalvalue) * 100.0f;
    return fmt::format("{:.7g}%", percent);
}

void ProgressBarController::ValueChange(int value, int totalvalue) {
    // Divided in double and narrowed afterwards: 1 of 4 fills 0.25 and reads "25%".
    const float fill = totalvalue == 0 ? 0.0f : static_cast<float>(static_cast<double>(value) / totalvalue);
    if (Image* bar = progressbar.Get()) bar->SetFillAmount(fill);
    if (Text* text = progressValue.Get()) text->text = PercentText(value, totalvalue);
}

void ProgressBarController::ProgressComplete() {
    if (Image* bar = progressbar.Get()) bar->SetFillAmount(1.0f);
    if (Text* text = progressValue.Get()) text->text = "100%";
}

}  // namespace overmatch
