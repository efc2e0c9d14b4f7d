#pragma once
// The loading bar that every screen shows while it loads a scene progressively: a panel, a
// fill image and a whole-percent text, fed from the load's progress each frame until the new
// scene takes over. A screen starts the load through Start (which also hands it the load's
// handle) and runs the returned routine on itself, so the routine ends with the screen.
//
// A scene the engine refuses at once takes the panel down again.
//
// Progress is read in single precision, as the engine reports it: 0.45 shows "45%", 0.899
// shows "89%", and exactly 0.9 (loaded, only activation left) shows full and "100%".

#include "platform/engine/core/AsyncOperation.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Routine.h"
#include "platform/engine/reflection/Ref.h"

#include <memory>
#include <string>

namespace overmatch {

class Image;
class Text;
class World;

class SceneLoadingRoutine {
public:
    // Where the progress shows; any of them may be empty.
    struct Display {
        Ref<GameObject> panel;
        Ref<Image> bar;
        Ref<Text> text;
    };
    // A screen clears the bar and shows the panel itself and writes "45%"; the start-up
    // screen has shown its panel already and writes "45 %".
    enum class Style { Screen, StartUp };

    static Routine Start(World& world, int buildIndex, const Display& display,
                         std::shared_ptr<AsyncOperation>& handle, Style style = Style::Screen);
    static Routine Start(World& world, const std::string& sceneName, const Display& display,
                         std::shared_ptr<AsyncOperation>& handle, Style style = Style::Screen);

private:
    static void Reset(const Display& display, bool panelFirst);
    static Routine Follow(std::shared_ptr<AsyncOperation> load, Display display, Style style);
};

}  // namespace overmatch
