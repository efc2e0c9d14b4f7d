#pragma once
// The play mode (the profile's Mode) that the game's rules go by in the scene that runs now,
// read from the profile once per scene, when a rule first asks in it. The menus choose the mode
// before a scene of play starts; a rule asked every frame, as the crosshair's is, reads it here
// instead of from the profile each time. A mode stored while a scene runs holds from the next
// scene on.

namespace overmatch {

class World;

struct ScenePlayMode {
    static int Of(World& world);

    int sceneSerial = -1;  // the scene `mode` was read in; none yet
    int mode = 0;
};

}  // namespace overmatch
