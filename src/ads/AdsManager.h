#pragma once
// The one place that talks to the three advert networks (world.State<AdNetworks>()). It lives
// for the whole run: the first manager created becomes `instance`, survives scene loads and
// registers itself as the screens' AdvertService; a later copy destroys itself at creation.
// It keeps the secondary network's interstitial and rewarded video loaded, shows
// interstitials and rewarded videos on request and, when a rewarded video has been watched,
// calls the reward handler of the screen that asked for it, by the kind and handler names of
// VideoRewardTarget, so that it depends on no screen.
//
// A reward is paid at most once per watched video, to the screen and type it was shown for:
// each rewarded show opens its own entry in a RewardLedger, with the type and the screen
// controller active then, and the network's report of that show settles it. A secondary report
// comes from the advert object shown and settles that object's show; a primary report names
// only the placement, and settles the oldest show of that placement that has left the screen.
// Reports of the primary interstitial therefore never touch a reward, and a repeated or late
// report pays nothing more than its own show's reward, however the shows and reports
// interleave. If the asking screen has been left by the time the reward arrives, nothing is
// granted.
//
// Depends on the network interfaces, the advert seam and the engine only.

#include "ads/AdvertService.h"
#include "ads/RewardLedger.h"
#include "ads/SecondaryAdvertBook.h"
#include "platform/ads/PrimaryVideoListener.h"
#include "platform/ads/SecondaryAdvert.h"
#include "platform/ads/TertiaryListener.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/reflection/Ref.h"
#include "profile/AdMode.h"
#include "profile/RewardedVideoType.h"

#include <memory>
#include <string>
#include <string_view>

namespace overmatch {

class AdsManager;
class World;

// Program-run statics: world.State<AdsManagerStatics>().
struct AdsManagerStatics {
    Ref<AdsManager> instance;  // the live manager; empty until the first one is created
};

class AdsManager : public Component,
                   public AdvertService,
                   public PrimaryVideoListener,
                   public TertiaryListener {
public:
    static constexpr std::string_view kKindName = "AdsManager";
    // The primary network's placement for rewarded videos.
    static constexpr std::string_view myPlacementId = "rewardedVideo";
    // The name the third network is told its events go to; they reach the live manager.
    static constexpr std::string_view kTertiaryReceiverName = "MainMenu";
    static constexpr std::string_view kTertiaryUserName = "demo_user";
    // Seconds of game time from a show call to the next request of that kind.
    static constexpr double kRequestDelay = 3.0;
    static constexpr double kTertiaryStartDelay = 0.1;
    // The third network's codes for "centred horizontally" and "at the bottom".
    static constexpr int kBannerHorizontal = -10000;
    static constexpr int kBannerVertical = -50000;

    static AdsManager* instance(World& world);
    static void Log(World& world, std::string_view text);

    // ---- authored ----
    AdMode adMode = AdMode::TestMode;
    std::string primaryGameId;
    std::string secondaryInterstitialPlacementId;
    std::string secondaryRewardedPlacementId;

    // ---- live ----
    bool testMode = true;  // from adMode at creation
    std::string gameId;    // the id the primary network was initialised with
    std::unique_ptr<SecondaryAdvert> rewardedVideoAd;
    bool isSecondaryRewardedVideoLoaded = false;
    bool didSecondaryRewardedVideoClose = false;
    std::unique_ptr<SecondaryAdvert> secondaryInterstitialAd;
    bool isSecondaryInterstitialLoaded = false;
    bool didSecondaryInterstitialClose = false;
    bool IsPreloadingRewardedVideo = false;

    RewardedVideoType rewardedVideoType() const { return rewardedVideoType_; }
    void SetRewardedVideoType(RewardedVideoType type) { rewardedVideoType_ = type; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // ---- primary network ----
    void InitPrimaryNetwork();
    bool IsPrimaryInterstitialAdAvailable() const;
    void ShowPrimaryInterstitialAd();
    bool IsPrimaryRewardedAdAvailable() const;
    void ShowPrimaryRewardedVideo();
    void OnPrimaryAdReady(const std::string& placementId) override;
    void OnPrimaryAdStarted(const std::string& placementId) override;
    void OnPrimaryAdError(const std::string& message) override;
    void OnPrimaryAdFinished(const std::string& placementId, ShowResult result) override;

    // ---- secondary network ----
    void RequestSecondaryInterstitial();
    void RequestSecondaryRewardedVideo();
    bool IsSecondaryInterstitialAvailable() const { return isSecondaryInterstitialLoaded; }
    bool IsSecondaryRewardedVideoAvailable() const { return isSecondaryRewardedVideoLoaded; }
    void ShowSecondaryInterstitial() override;
    void ShowSecondaryRewardedVideo();

    // ---- third network ----
    void InitTertiaryNetwork();
    void ShowTertiaryInterstitial();
    void PreloadOrShowRewardedInterstitial() override;
    void ShowBanner() override;
    void OnTertiaryNetworkEvent(const std::string& text) override;

    // ---- what screens ask (AdvertService) ----
    bool OfferRewardedVideo(RewardedVideoType type) override;
    void ShowInterstitialStep(int& adsCounter) override;

    // Pays the reward of the video tagged rewardedVideoType to the active screen of its kind.
    void DispatchVideoReward();
    // The rewarded shows whose reports are still awaited.
    const RewardLedger& rewardLedger() const { return ledger_; }

    static void Reflect(Reflector<AdsManager>& r) {
        r.Field("adMode", &AdsManager::adMode)
            .Field("primaryGameId", &AdsManager::primaryGameId)
            .Field("secondaryInterstitialPlacementId", &AdsManager::secondaryInterstitialPlacementId)
            .Field("secondaryRewardedPlacementId", &AdsManager::secondaryRewardedPlacementId)
            .Live("testMode", &AdsManager::testMode)
            .Live("gameId", &AdsManager::gameId)
            .Live("rewardedVideoType", &AdsManager::rewardedVideoType)
            .Live("isPrimaryRewardedAdAvailable", &AdsManager::IsPrimaryRewardedAdAvailable)
            .Live("isPrimaryInterstitialAdAvailable", &AdsManager::IsPrimaryInterstitialAdAvailable)
            .Live("isSecondaryRewardedVideoLoaded", &AdsManager::isSecondaryRewardedVideoLoaded)
            .Live("didSecondaryRewardedVideoClose", &AdsManager::didSecondaryRewardedVideoClose)
            .Live("isSecondaryInterstitialLoaded", &AdsManager::isSecondaryInterstitialLoaded)
            .Live("didSecondaryInterstitialClose", &AdsManager::didSecondaryInterstitialClose)
            .Live("IsPreloadingRewardedVideo", &AdsManager::IsPreloadingRewardedVideo)
            .Handler("PreloadOrShowRewardedInterstitial", &AdsManager::PreloadOrShowRewardedInterstitial)
            .Handler("ShowBanner", &AdsManager::ShowBanner);
    }

private:
    using SecondaryRecord = SecondaryAdvertBook::Advert;

    bool IsLive() const;
    void Request(SecondaryAdvertKind kind);
    void OnSecondaryLoaded(const SecondaryRecord& advert);
    void OnSecondaryClosed(SecondaryRecord& advert);
    void OnSecondaryActivityDestroyed(SecondaryRecord& advert);
    // The reward a video shown now owes: the current type and the screen of its kind.
    RewardLedger::Reward RewardOfNextShow() const;
    void Grant(const RewardLedger::Reward& reward);
    // Pays `type`'s reward to the asking screen when it is of the type's kind, else to the first
    // active one of that kind.
    void DispatchTo(RewardedVideoType type, Component* asker);

    RewardedVideoType rewardedVideoType_ = RewardedVideoType::None;
    SecondaryAdvertBook secondaryAdverts_{secondaryInterstitialAd, rewardedVideoAd};
    RewardLedger ledger_;
    bool primaryListening_ = false;
    bool tertiaryListening_ = false;
};

}  // namespace overmatch
