#include "campaign/SceneLoadingRoutine.h"

#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Image.h"
#include "platform/engine/widgets/Text.h"

#include <string_view>

namespace overmatch {

namespace {

void ShowProgress(const SceneLoadingRoutine::Display& display, float fill, int percent,
                  std::string_view sign) {
    if (Image* bar = display.bar.Get()) bar->SetFillAmount(fill);
    if (Text* text = display.text.Get()) text->text = std::to_string(percent) + std::string(sign);
}

}  // namespace

Routine SceneLoadingRoutine::Start(World& world, int buildIndex, const Display& display,
                                   std::shared_ptr<AsyncOperation>& handle, Style style) {
    handle = world.scenes().LoadSceneAsync(buildIndex);
    if (style == Style::Screen) Reset(display, false);
    return Follow(handle, display, style);
}

Routine SceneLoadingRoutine::Start(World& world, const std::string& sceneName, const Display& display,
                                   std::shared_ptr<AsyncOperation>& handle, Style style) {
    handle = world.scenes().LoadSceneAsync(sceneName);
    if (style == Style::Screen) Reset(display, true);
    return Follow(handle, display, style);
}

void SceneLoadingRoutine::Reset(const Display& display, bool panelFirst) {
    GameObject* panel = display.panel.Get();
    if (panelFirst && panel) panel->SetActive(true);
    if (Image* bar = display.bar.Get()) bar->SetFillAmount(0.0f);
    if (Text* text = display.text.Get()) text->text.clear();
    if (!panelFirst && panel) panel->SetActive(true);
}

Routine SceneLoadingRoutine::Follow(std::shared_ptr<AsyncOperation> load, Display display, Style style) {
    const std::string_view sign = style == Style::StartUp ? " %" : "%";
    if (load->isDone() && !load->succeeded()) {
        // The engine refused the scene at once (it is not built, and has logged so): take the
        // panel down again, so the screen behind it stays usable instead of waiting behind a
        // bar that never fills.
        if (GameObject* panel = display.panel.Get()) panel->SetActive(false);
        co_return;
    }
    while (!load->isDone()) {
        const float progress = load->progress();
        // Single precision on purpose: 0.45f * 100 is 45 in float but 44.99... in double.
        ShowProgress(display, progress, static_cast<int>(progress * 100.0f), sign);
        if (progress == 0.9f) {
            ShowProgress(display, 1.0f, 100, sign);
            load->allowSceneActivation = true;
        }
        co_await NextFrame();
    }
}

}  // namespace overmatch
