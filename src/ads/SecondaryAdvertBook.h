#pragma once
// The advert manager's record of the secondary network's advert objects. The manager holds one
// object of each kind at a time (its secondaryInterstitialAd and rewardedVideoAd, which own
// them); a newer request replaces it. A replaced object that is on screen is kept here until its
// own close or activity-destroyed callback, which must still reach it, and every object done
// with is freed after the frame's callbacks, never inside one of its own.
//
// Depends on the secondary network's interface and the reward ledger's show ids only.

#include "ads/RewardLedger.h"
#include "platform/ads/SecondaryAdvert.h"

#include <memory>
#include <optional>
#include <vector>

namespace overmatch {

class SecondaryAdvertBook {
public:
    // What is known of one advert object; shared with its callbacks, so it outlives the object.
    struct Advert {
        SecondaryAdvertKind kind = SecondaryAdvertKind::Interstitial;
        SecondaryAdvert* object = nullptr;  // identity only
        bool shown = false;
        bool closed = false;
        bool ended = false;                        // its full-screen activity is gone
        std::optional<RewardLedger::ShowId> show;  // its rewarded show, until settled
    };

    // The manager's slots for the objects it holds now; they must outlive the book.
    SecondaryAdvertBook(std::unique_ptr<SecondaryAdvert>& interstitial,
                        std::unique_ptr<SecondaryAdvert>& rewardedVideo);
    SecondaryAdvertBook(const SecondaryAdvertBook&) = delete;
    SecondaryAdvertBook& operator=(const SecondaryAdvertBook&) = delete;

    // Puts `object` in its kind's slot and returns its record. The object held so far is let go,
    // unless it is on screen: then it is kept until its own close or activity-destroyed callback.
    std::shared_ptr<Advert> Hold(SecondaryAdvertKind kind, std::unique_ptr<SecondaryAdvert> object);
    // The record of the object in `kind`'s slot; null while the slot is empty.
    Advert* Held(SecondaryAdvertKind kind);
    // Whether `advert` is the object in its kind's slot: only that one speaks for the manager's
    // loaded and closed flags.
    bool IsHeld(const Advert& advert) const;
    // `advert` has nothing more to say: it is freed after the frame's callbacks. A held object
    // leaves its slot empty.
    void Dispose(const Advert& advert);

    // After the frame's callbacks.
    void FreeDisposed();
    // Frees every object, the held ones first.
    void Clear();

private:
    struct Kept {
        std::unique_ptr<SecondaryAdvert> object;
        std::shared_ptr<Advert> advert;
    };

    std::unique_ptr<SecondaryAdvert>& Slot(SecondaryAdvertKind kind) const;
    std::shared_ptr<Advert>& Record(SecondaryAdvertKind kind);
    void Retire(SecondaryAdvertKind kind);

    std::unique_ptr<SecondaryAdvert>& interstitial_;
    std::unique_ptr<SecondaryAdvert>& rewardedVideo_;
    std::shared_ptr<Advert> interstitialRecord_;
    std::shared_ptr<Advert> rewardedVideoRecord_;
    // Shown objects replaced by a newer request before their activity ended.
    std::vector<Kept> retired_;
    std::vector<std::unique_ptr<SecondaryAdvert>> disposed_;
};

}  // namespace overmatch
