#pragma once
// The start-up scene's controller. On creation it prepares the run: normal time, the screen
// kept awake, the first-run profile written when the profile is new, the advert manager
// brought to life; then a loading screen shows for `startDelay` seconds and the scene after
// this one in build order loads.

#include "platform/engine/content/TemplateRef.h"
#include "platform/engine/core/AsyncOperation.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/engine/widgets/Image.h"
#include "platform/engine/widgets/Text.h"

#include <memory>
#include <string_view>

namespace overmatch {

class Splash : public Component {
public:
    static constexpr std::string_view kKindName = "Splash";

    // Erases the whole profile at every start, so that every start is a first run; for
    // testing the first run only (content check warns when a scene ships with it on).
    bool deleteAllWhenStart = false;
    int startDelay = 3;       // seconds the loading screen shows before the next scene loads
    int startingScore = 100;  // cash of the first run
    TemplateRef adsManager;   // the advert manager; a copy is spawned at start-up
    std::shared_ptr<AsyncOperation> ao;
    Ref<GameObject> loadingScreen;
    Ref<Image> loadingRadial;
    Ref<Text> loadingText;

    void Awake() override;

    // Spawns the advert manager and starts the loading sequence; also run when an information
    // dialog is closed while this controller is active.
    void GDPRDone();
    void LoadTheLevel(int index);

    static void Reflect(Reflector<Splash>& r) {
        r.Field("deleteAllWhenStart", &Splash::deleteAllWhenStart)
            .Field("startDelay", &Splash::startDelay)
            .Field("startingScore", &Splash::startingScore)
            .Field("adsManager", &Splash::adsManager)
            .Field("loadingScreen", &Splash::loadingScreen)
            .Field("loadingRadial", &Splash::loadingRadial)
            .Field("loadingText", &Splash::loadingText)
            .Handler("GDPRDone", &Splash::GDPRDone);
    }

private:
    void WriteFirstRunProfile();
    Routine Method();
};

}  // namespace overmatch
