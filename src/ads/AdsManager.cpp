/*
 * Brings up three advert networks, shows their adverts and turns reports of watched videos into
 * calls of a screen's handler. A rewarded show on the primary or secondary network first opens a
 * ledger entry; the report settles it, and Grant and DispatchTo pay what the ledger returns. Awake
 * has to make this object the live manager before Start requests anything, and LateUpdate tells
 * the ledger that frames are running again. Showing a secondary advert also schedules the request
 * for its successor.
 */
#include "ads/AdsManager.h"

#include "ads/Adverts.h"
#include "ads/VideoRewardTarget.h"
#include "platform/ads/AdNetworks.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"

#include <optional>
#include <utility>

namespace overmatch {

AdsManager* AdsManager::instance(World& world) { return world.State<AdsManagerStatics>().instance.Get(); }

void AdsManager::Log(World& world, std::string_view text) { world.log().Info(std::string(text)); }

bool AdsManager::IsLive() const { return instance(world()) == this; }

// ---- creation and start-up ----

void AdsManager::Awake() {
    auto& statics = world().State<AdsManagerStatics>();
    // A copy returns before it writes anything shared, so the live manager's entries stay as they
    // are.
    if (AdsManager* live = statics.instance.Get(); live && live != this) {
        world().log().Info("AdsManager '{}': a manager is already live; this copy destroys itself",
                           gameObject().Path());
        world().Destroy(gameObject());
        return;
    }
    statics.instance = this;
    testMode = adMode == AdMode::TestMode;
    world().DontDestroyOnLoad(gameObject());
    // The class has several bases, so the cast names its Component part; OnDestroy compares
    // against the same pointer.
    world().State<AdvertServices>().manager = Ref<Component>(static_cast<Component*>(this));
}

void AdsManager::Start() {
    // A copy that destroyed itself at creation may still reach its first frame before it goes.
    if (!IsLive()) return;
    // Only queues the call: the primary and secondary networks below are set up first, although
    // this line stands above them.
    Invoke(&AdsManager::InitTertiaryNetwork, kTertiaryStartDelay);
    InitPrimaryNetwork();
    RequestSecondaryInterstitial();
    RequestSecondaryRewardedVideo();
}

void AdsManager::LateUpdate() {
    // The game runs: no advert shown before this frame is on screen any more.
    ledger_.GameRan(world().frameCount());
    // Adverts are disposed of from within their own callbacks; freeing them here, later in the
    // frame loop, keeps a callback from losing its object while it still runs.
    secondaryAdverts_.FreeDisposed();
}

void AdsManager::OnDestroy() {
    AdNetworks& networks = world().State<AdNetworks>();
    // Both flags remain false in a copy that Start turned away, so its destruction removes no
    // listener from the networks.
    if (primaryListening_ && networks.primary) networks.primary->RemoveListener(*this);
    if (tertiaryListening_ && networks.tertiary) networks.tertiary->RemoveEventReceiver(*this);
    primaryListening_ = false;
    tertiaryListening_ = false;
    auto& services = world().State<AdvertServices>();
    // Only the registered manager clears the entry; a dying copy must not cut the screens off from
    // the live one.
    if (services.manager.Get() == static_cast<Component*>(this)) services.manager.Reset();
    // The adverts' callbacks hold a bare pointer to this manager, so the book is cleared while the
    // manager still exists.
    secondaryAdverts_.Clear();
    Log(world(), "InterstitialAdTest was destroyed!");
    Log(world(), "AdViewTest was destroyed!");
}

// ---- primary network ----

void AdsManager::InitPrimaryNetwork() {
    gameId = primaryGameId;
    PrimaryVideoNetwork* network = world().State<AdNetworks>().primary.get();
    if (!network || !network->IsSupported()) {
        world().log().Info("AdsManager: the primary video network is not supported on this device");
        return;
    }
    if (network->IsInitialized()) return;
    // Listening begins before Initialize, so a report made during initialisation is not missed.
    // The flag tells OnDestroy that there is a listener to remove.
    network->AddListener(*this);
    primaryListening_ = true;
    network->Initialize(gameId, testMode);
}

bool AdsManager::IsPrimaryInterstitialAdAvailable() const {
    PrimaryVideoNetwork* network = world().State<AdNetworks>().primary.get();
    return network && network->IsReady();
}

void AdsManager::ShowPrimaryInterstitialAd() {
    PrimaryVideoNetwork* network = world().State<AdNetworks>().primary.get();
    if (!network || !network->IsReady()) return;
    // Its report names the interstitial's placement, which no rewarded show is opened on.
    network->Show();
}

bool AdsManager::IsPrimaryRewardedAdAvailable() const {
    PrimaryVideoNetwork* network = world().State<AdNetworks>().primary.get();
    return network && network->IsReady(myPlacementId);
}

void AdsManager::ShowPrimaryRewardedVideo() {
    PrimaryVideoNetwork* network = world().State<AdNetworks>().primary.get();
    if (!network || !network->IsReady(myPlacementId)) return;
    // Opened before Show, so that even a report arriving during the call finds its entry. The
    // placement is stored with it because the report carries no other identification of the show.
    ledger_.Open(RewardOfNextShow(), world().frameCount(), std::string(myPlacementId));
    network->Show(myPlacementId);
}

void AdsManager::OnPrimaryAdReady(const std::string&) {}

void AdsManager::OnPrimaryAdStarted(const std::string&) {}

void AdsManager::OnPrimaryAdError(const std::string&) {}

void AdsManager::OnPrimaryAdFinished(const std::string& placementId, ShowResult result) {
    // A report can come in the very frame its advert leaves, before the game has run again.
    if (!world().gameSuspended()) ledger_.ScreenClear();
    // Whatever the result, the show it is for is settled: a later report of it pays nothing.
    std::optional<RewardLedger::Reward> reward = ledger_.SettleReportOf(placementId);
    if (!reward) {
        world().log().Info(
            "AdsManager: a primary report for '{}' is for no rewarded show awaiting one; nothing paid",
            placementId);
        return;
    }
    // The entry is already settled at this point, so a video that was not finished leaves nothing
    // behind for a later report to pay.
    if (result != ShowResult::Finished) return;
    Grant(*reward);
}

// ---- secondary network ----

void AdsManager::RequestSecondaryInterstitial() { Request(SecondaryAdvertKind::Interstitial); }

void AdsManager::RequestSecondaryRewardedVideo() { Request(SecondaryAdvertKind::RewardedVideo); }

void AdsManager::Request(SecondaryAdvertKind kind) {
    SecondaryNetwork* network = world().State<AdNetworks>().secondary.get();
    if (!network) {
        world().log().Info("AdsManager: no secondary network on this device");
        return;
    }
    const bool interstitial = kind == SecondaryAdvertKind::Interstitial;
    std::unique_ptr<SecondaryAdvert> advert =
        interstitial ? network->CreateInterstitial(secondaryInterstitialPlacementId)
                     : network->CreateRewardedVideo(secondaryRewardedPlacementId);
    // Hold is reached only with a new object, so a failed creation leaves the advert held so far
    // in place.
    if (!advert) {
        world().log().Warning("AdsManager: the secondary network made no advert object");
        return;
    }
    // The callbacks share ownership of this record, so it outlives the advert's replacement in the
    // book. A late callback therefore still works on its own advert's state and show, not on those
    // of the successor.
    const std::shared_ptr<SecondaryRecord> record = secondaryAdverts_.Hold(kind, std::move(advert));
    // Views a string literal, so the callbacks can keep it after this method returns.
    const std::string_view name = interstitial ? "Interstitial" : "RewardedVideo";

    SecondaryAdvertCallbacks callbacks;
    callbacks.loaded = [this, record] { OnSecondaryLoaded(*record); };
    callbacks.failedToLoad = [this, name](const std::string& error) {
        world().log().Info("{} ad failed to load with error: {}", name, error);
    };
    callbacks.impression = [this, name] { world().log().Info("{} ad logged impression.", name); };
    callbacks.clicked = [this, name] { world().log().Info("{} ad clicked.", name); };
    // The two validation callbacks only write to the log; payment hangs on the close callback.
    if (!interstitial) {
        callbacks.rewardValidated = [this] { Log(world(), "Rewarded video ad validated by server"); };
        callbacks.rewardNotValidated = [this] {
            Log(world(), "Rewarded video ad not validated, or no response from server");
        };
    }
    callbacks.closed = [this, record] { OnSecondaryClosed(*record); };
    callbacks.activityDestroyed = [this, record] { OnSecondaryActivityDestroyed(*record); };

    record->object->RegisterWith(gameObject());
    // The callbacks are in place before Load, so that a load which reports at once is still heard.
    record->object->SetCallbacks(std::move(callbacks));
    record->object->Load();
}

void AdsManager::OnSecondaryLoaded(const SecondaryRecord& advert) {
    const bool interstitial = advert.kind == SecondaryAdvertKind::Interstitial;
    Log(world(), interstitial ? "Interstitial ad loaded." : "RewardedVideo ad loaded.");
    // The loaded and closed flags describe the held advert only. A late report from a replaced one
    // is logged but must not mark its successor as ready to show.
    if (!secondaryAdverts_.IsHeld(advert)) return;
    if (interstitial) {
        isSecondaryInterstitialLoaded = true;
        didSecondaryInterstitialClose = false;
    } else {
        isSecondaryRewardedVideoLoaded = true;
        didSecondaryRewardedVideoClose = false;
    }
}

void AdsManager::OnSecondaryClosed(SecondaryRecord& advert) {
    const bool interstitial = advert.kind == SecondaryAdvertKind::Interstitial;
    // The flag lives in the advert's own record, so repeated closes are caught for each advert
    // separately.
    if (advert.closed) {
        world().log().Info("AdsManager: a second close of one {} ignored",
                           interstitial ? "interstitial" : "rewarded video");
        return;
    }
    advert.closed = true;
    // A replaced advert leaves the public flags alone, yet its close still settles its own show
    // below.
    const bool current = secondaryAdverts_.IsHeld(advert);
    Log(world(), interstitial ? "Interstitial ad did close." : "Rewarded video ad did close.");
    if (interstitial) {
        if (current) didSecondaryInterstitialClose = true;
    } else {
        if (current) didSecondaryRewardedVideoClose = true;
        // Takes the show id out of the record before paying, so nothing that runs during Grant can
        // settle the same show again. It is empty when the advert was never opened in the ledger.
        if (std::optional<RewardLedger::ShowId> show = std::exchange(advert.show, std::nullopt)) {
            if (std::optional<RewardLedger::Reward> reward = ledger_.Settle(*show)) Grant(*reward);
        }
    }
    secondaryAdverts_.Dispose(advert);
}

void AdsManager::OnSecondaryActivityDestroyed(SecondaryRecord& advert) {
    if (advert.ended) return;
    advert.ended = true;
    // After a normal close the reward has been dealt with in OnSecondaryClosed; this branch
    // handles only an activity that ended without one.
    if (!advert.closed) {
        if (advert.kind == SecondaryAdvertKind::Interstitial) {
            Log(world(), "Interstitial activity destroyed without being closed first.");
            Log(world(), "Game should resume.");
        } else {
            Log(world(), "Rewarded video activity destroyed without being closed first.");
            Log(world(), "Game should resume. User should not get a reward.");
        }
        // Settles the show and drops the returned reward on purpose: the entry is gone, and a
        // close that arrives afterwards finds no show to pay.
        if (advert.show) ledger_.Settle(*advert.show);
        advert.show.reset();
    }
    // A replaced object has nothing more to say; the held one waits for its replacement.
    if (!secondaryAdverts_.IsHeld(advert)) secondaryAdverts_.Dispose(advert);
}

void AdsManager::ShowSecondaryInterstitial() {
    SecondaryRecord* held = secondaryAdverts_.Held(SecondaryAdvertKind::Interstitial);
    if (isSecondaryInterstitialLoaded && held) {
        held->shown = true;
        // Cleared before Show, so a second call made before the next advert has loaded shows
        // nothing.
        isSecondaryInterstitialLoaded = false;
        secondaryInterstitialAd->Show();
    }
    // Stands outside the condition: a call with nothing to show also schedules a request, which
    // gives an earlier failed load another try 3 seconds later.
    Invoke(&AdsManager::RequestSecondaryInterstitial, kRequestDelay);
}

void AdsManager::ShowSecondaryRewardedVideo() {
    SecondaryRecord* held = secondaryAdverts_.Held(SecondaryAdvertKind::RewardedVideo);
    if (isSecondaryRewardedVideoLoaded && held) {
        held->shown = true;
        // The show id goes into the record before Show, because the close callback looks there to
        // find which reward it owes.
        held->show = ledger_.Open(RewardOfNextShow(), world().frameCount());
        isSecondaryRewardedVideoLoaded = false;
        rewardedVideoAd->Show();
    }
    Invoke(&AdsManager::RequestSecondaryRewardedVideo, kRequestDelay);
}

// ---- third network ----

void AdsManager::InitTertiaryNetwork() {
    AdNetworks& networks = world().State<AdNetworks>();
    if (!networks.tertiary) return;
    // Without a usable key no receiver is set and tertiaryListening_ stays false, so OnDestroy has
    // nothing to undo.
    if (networks.sdkKey.empty() || networks.sdkKey == AdNetworks::kPlaceholderSdkKey) {
        world().log().Info("AdsManager: no key for the third network; it stays off");
        return;
    }
    networks.tertiary->SetSdkKey(networks.sdkKey);
    networks.tertiary->Initialize();
    networks.tertiary->SetEventReceiver(kTertiaryReceiverName, *this);
    tertiaryListening_ = true;
    networks.tertiary->SetRewardedVideoUserName(kTertiaryUserName);
}

void AdsManager::ShowTertiaryInterstitial() {
    Log(world(), "Showing interstitial ad");
    if (TertiaryNetwork* network = world().State<AdNetworks>().tertiary.get()) network->ShowInterstitial();
}

void AdsManager::PreloadOrShowRewardedInterstitial() {
    TertiaryNetwork* network = world().State<AdNetworks>().tertiary.get();
    if (network && network->IsRewardedInterstitialReady()) {
        Log(world(), "Showing rewarded ad...");
        IsPreloadingRewardedVideo = false;
        network->ShowRewardedInterstitial();
        return;
    }
    Log(world(), "Preloading rewarded ad...");
    // Stays true until a load event arrives or a later call finds an advert ready. It is set even
    // when there is no network to load from.
    IsPreloadingRewardedVideo = true;
    if (network) network->LoadRewardedInterstitial();
}

void AdsManager::ShowBanner() {
    Log(world(), "Showing banner ad");
    if (TertiaryNetwork* network = world().State<AdNetworks>().tertiary.get()) {
        network->ShowBanner(kBannerHorizontal, kBannerVertical);
    }
}

void AdsManager::OnTertiaryNetworkEvent(const std::string& text) {
    Log(world(), text);
    // The third network's rewards pay nothing.
    if (text.find("REWARD") != std::string::npos) return;
    // Compares the whole text, so a longer event that merely contains one of these words does not
    // end the preloading state.
    if (IsPreloadingRewardedVideo && (text == "LOADED" || text == "LOADFAILED"))
        IsPreloadingRewardedVideo = false;
}

// ---- what screens ask ----

bool AdsManager::OfferRewardedVideo(RewardedVideoType type) {
    if (IsPrimaryRewardedAdAvailable()) {
        // The tag is set before the show because RewardOfNextShow reads it while the ledger entry
        // is opened. When neither network has a video, the previous tag is kept.
        rewardedVideoType_ = type;
        ShowPrimaryRewardedVideo();
        return true;
    }
    if (isSecondaryRewardedVideoLoaded) {
        rewardedVideoType_ = type;
        ShowSecondaryRewardedVideo();
        return true;
    }
    return false;
}

void AdsManager::ShowInterstitialStep(int& adsCounter) {
    // The counter belongs to the caller and moves on even if no advert could be shown, so an empty
    // network does not hold up the rotation. Starting from 0, three calls leave it at 1, 2 and 0.
    switch (adsCounter) {
        case 0:
            adsCounter = 1;
            if (IsPrimaryInterstitialAdAvailable()) {
                // Drops the tag left by an earlier rewarded offer, so that the interstitial does
                // not run under it.
                rewardedVideoType_ = RewardedVideoType::None;
                ShowPrimaryInterstitialAd();
            } else if (isSecondaryInterstitialLoaded) {
                ShowSecondaryInterstitial();
            }
            return;
        case 1:
            adsCounter = 2;
            if (isSecondaryInterstitialLoaded) {
                ShowSecondaryInterstitial();
            } else {
                ShowTertiaryInterstitial();
            }
            return;
        case 2:
            adsCounter = 0;
            ShowTertiaryInterstitial();
            return;
        default:
            world().log().Warning("AdsManager: interstitial counter {} is out of its cycle; it starts again",
                                  adsCounter);
            adsCounter = 0;
            // Recurses once at most, since 0 is a handled case: a counter of 7 is reset to 0, runs
            // the first step and ends at 1.
            ShowInterstitialStep(adsCounter);
            return;
    }
}

// ---- the reward ----

RewardLedger::Reward AdsManager::RewardOfNextShow() const {
    RewardLedger::Reward reward;
    reward.type = rewardedVideoType_;
    if (std::optional<VideoRewardTarget> target = VideoRewardTargetOf(reward.type)) {
        // Looked up at show time, because the player may have moved to another screen when the
        // report comes in.
        reward.screen = world().FindObjectOfKind(target->kindName);
    }
    return reward;
}

void AdsManager::Grant(const RewardLedger::Reward& reward) {
    Component* asker = reward.screen.Get();
    // An unset reference means no screen was found at show time, and DispatchTo then looks for
    // one. A reference that was set but whose screen is now gone or inactive means the player left
    // it.
    if (!reward.screen.IsUnset() && (!asker || !asker->isActiveAndEnabled())) {
        world().log().Info("AdsManager: the screen that asked for the video has been left; no reward");
        return;
    }
    DispatchTo(reward.type, asker);
}

// Works from the current tag with no asking screen, and neither opens nor settles a ledger entry.
void AdsManager::DispatchVideoReward() { DispatchTo(rewardedVideoType_, nullptr); }

void AdsManager::DispatchTo(RewardedVideoType type, Component* asker) {
    const std::optional<VideoRewardTarget> target = VideoRewardTargetOf(type);
    if (!target) {
        world().log().Info("AdsManager: rewarded video type {} pays no screen", static_cast<int>(type));
        return;
    }
    Component* screen =
        asker && asker->kind().name == target->kindName ? asker : world().FindObjectOfKind(target->kindName);
    if (!screen) {
        world().log().Info("AdsManager: no active {} for the reward; nothing granted", target->kindName);
        return;
    }
    const HandlerInfo* handler = screen->kind().FindHandler(target->handlerName);
    // The call below passes an empty argument, so a handler that expects one is refused like a
    // missing handler.
    if (!handler || handler->argument != ArgumentKind::None) {
        world().log().Error("AdsManager: {} declares no handler {}() for the reward", target->kindName,
                            target->handlerName);
        return;
    }
    // The handler comes from this screen's own kind, so the type-erased pointer matches the type
    // it expects.
    handler->invoke(ToErased(screen), HandlerArgument{});
}

}  // namespace overmatch
