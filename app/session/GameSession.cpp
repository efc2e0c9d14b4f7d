/*
 * Assembles a running game around one world: kinds are registered first, then content, profile and
 * services are put into the world, and Start loads a scene. The session keeps its own handles to
 * what it installs, so front ends need not ask the world for them.
 */
#include "session/GameSession.h"

#include "platform/ads/SimulatedAds.h"
#include "platform/engine/content/ContentPack.h"
#include "platform/services/AnalyticsServices.h"
#include "platform/services/RecordingDevice.h"
#include "profile/ProfileFrameCommit.h"
#include "profile/ProfileServices.h"
#include "session/FightRecord.h"
#include "session/GameContent.h"
#include "session/GameKinds.h"
#include "session/HostAdverts.h"
#include "session/HostAnalyticsSink.h"

namespace overmatch {

namespace {

KindRegistry GameKindRegistry() {
    KindRegistry kinds;
    RegisterGameKinds(kinds);
    return kinds;
}

}  // namespace

GameSession::GameSession(const Settings& settings) : kinds_(GameKindRegistry()), world_(settings.seed) {
    if (settings.logOutput) world_.log().SetOutput(settings.logOutput);
    world_.SetFrameDuration(settings.frameDuration);
}

GameSession::~GameSession() = default;

bool GameSession::InstallContent(const std::filesystem::path& directory, std::vector<ContentError>& errors) {
    auto opened = ContentPack::Open(directory, errors);
    if (!opened) return false;
    return InstallContent(std::make_shared<const ContentPack>(std::move(*opened)), errors);
}

bool GameSession::InstallContent(std::shared_ptr<const ContentPack> pack, std::vector<ContentError>& errors) {
    // Kept before the install is tried, so pack() answers even after a failed one. The pointer
    // must not be null, as it is dereferenced next.
    pack_ = std::move(pack);
    if (!InstallGameContent(world_, kinds_, *pack_, errors)) return false;
    // After the game's rules, so that its count of a shot sees the shot as they left it.
    FightRecord::Install(world_);
    return true;
}

void GameSession::UseProfile(std::shared_ptr<PreferenceStore> store) {
    profile_ = std::move(store);
    world_.State<ProfileServices>().store = profile_;
    ProfileFrameCommit::Install(world_);
}

void GameSession::InstallServices(const std::filesystem::path& eventsFile) {
    auto device = std::make_unique<RecordingDevice>();
    // The raw pointer is taken before ownership goes to the world, so device() is good only while
    // the world keeps this device.
    device_ = device.get();
    world_.SetDevice(std::move(device));
    // The sink is made before the adverts and the fight record are set up, because both are given
    // it below.
    events_ = std::make_shared<HostAnalyticsSink>(eventsFile, world_);
    world_.State<AnalyticsServices>().sink = events_;
    InstallHostAdverts(world_, events_);
    world_.State<FightRecord>().ReportTo(events_);
    adverts_ = &world_.State<SimulatedAds>();
}

bool GameSession::Start(const std::string& scene) {
    // A scene that does not load runs no frame.
    if (!world_.scenes().LoadNow(scene)) return false;
    world_.Step(1);
    return true;
}

}  // namespace overmatch
