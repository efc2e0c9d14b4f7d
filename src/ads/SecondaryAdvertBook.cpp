/*
 * Moves ownership of advert objects between the manager's two slots, the list of replaced objects
 * still on screen and the list waiting to be freed. Hold fills a slot once Retire has emptied it,
 * Dispose takes an object out of a slot or the replaced list, and FreeDisposed destroys what has
 * gathered. Records are shared pointers, so a callback can read one after its object is gone.
 */
#include "ads/SecondaryAdvertBook.h"

#include <algorithm>
#include <utility>

namespace overmatch {

SecondaryAdvertBook::SecondaryAdvertBook(std::unique_ptr<SecondaryAdvert>& interstitial,
                                         std::unique_ptr<SecondaryAdvert>& rewardedVideo)
    : interstitial_(interstitial), rewardedVideo_(rewardedVideo) {}

std::unique_ptr<SecondaryAdvert>& SecondaryAdvertBook::Slot(SecondaryAdvertKind kind) const {
    return kind == SecondaryAdvertKind::Interstitial ? interstitial_ : rewardedVideo_;
}

std::shared_ptr<SecondaryAdvertBook::Advert>& SecondaryAdvertBook::Record(SecondaryAdvertKind kind) {
    return kind == SecondaryAdvertKind::Interstitial ? interstitialRecord_ : rewardedVideoRecord_;
}

std::shared_ptr<SecondaryAdvertBook::Advert> SecondaryAdvertBook::Hold(
    SecondaryAdvertKind kind, std::unique_ptr<SecondaryAdvert> object) {
    // Must come first: assigning to a full slot would destroy the old object at once, possibly
    // inside its own callback.
    Retire(kind);
    auto advert = std::make_shared<Advert>();
    advert->kind = kind;
    // Read before the move below empties `object`.
    advert->object = object.get();
    Slot(kind) = std::move(object);
    Record(kind) = advert;
    return advert;
}

SecondaryAdvertBook::Advert* SecondaryAdvertBook::Held(SecondaryAdvertKind kind) {
    // The slot decides, because its owner can empty it from outside and leave the record behind.
    return Slot(kind) ? Record(kind).get() : nullptr;
}

bool SecondaryAdvertBook::IsHeld(const Advert& advert) const {
    return Slot(advert.kind).get() == advert.object;
}

void SecondaryAdvertBook::Retire(SecondaryAdvertKind kind) {
    std::unique_ptr<SecondaryAdvert>& held = Slot(kind);
    std::shared_ptr<Advert>& record = Record(kind);
    // Kept only while a closing callback is still due. An object that was loaded but not shown
    // goes straight to the disposal list.
    if (held && record && record->shown && !record->closed && !record->ended) {
        retired_.push_back(Kept{std::move(held), record});
    } else if (held) {
        disposed_.push_back(std::move(held));
    }
    held.reset();
    record.reset();
}

void SecondaryAdvertBook::Dispose(const Advert& advert) {
    std::unique_ptr<SecondaryAdvert>& held = Slot(advert.kind);
    if (held.get() == advert.object) {
        disposed_.push_back(std::move(held));
        Record(advert.kind).reset();
        return;
    }
    auto it = std::find_if(retired_.begin(), retired_.end(),
                           [&](const Kept& kept) { return kept.object.get() == advert.object; });
    // In neither place, for instance because an earlier call already moved it to the disposal
    // list.
    if (it == retired_.end()) return;
    disposed_.push_back(std::move(it->object));
    retired_.erase(it);
}

void SecondaryAdvertBook::FreeDisposed() {
    if (!disposed_.empty()) disposed_.clear();
}

// The records are not reset here; Held still returns null because it looks at the slot first.
void SecondaryAdvertBook::Clear() {
    interstitial_.reset();
    rewardedVideo_.reset();
    retired_.clear();
    disposed_.clear();
}

}  // namespace overmatch
