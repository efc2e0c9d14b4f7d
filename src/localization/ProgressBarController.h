#pragma once
// How far the filling of the language database has come: a fill image and a percentage text.
// The percentage is computed in single precision and written with at most seven significant
// digits, so one entry of three reads "33.33334%".

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/engine/widgets/Image.h"
#include "platform/engine/widgets/Text.h"

#include <string>
#include <string_view>

namespace overmatch {

class ProgressBarController : public Component {
public:
    static constexpr std::string_view kKindName = "ProgressBarController";

    Ref<Image> progressbar;
    Ref<Text> progressValue;

    void ValueChange(int value, int totalvalue);
    void ProgressComplete();

    // "33.33334%": value ÷ total × 100 as ValueChange writes it; "0%" for no entries at all.
    static std::string PercentText(int value, int totalvalue);

    static void Reflect(Reflector<ProgressBarController>& r) {
        r.Field("progressbar", &ProgressBarController::progressbar)
            .Field("progressValue", &ProgressBarController::progressValue)
            .Handler("ProgressComplete", &ProgressBarController::ProgressComplete);
    }
};

}  // namespace overmatch
