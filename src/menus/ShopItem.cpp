/*
 * Settles once, in the constructor, whether an index lies in its list and what it costs; the const
 * methods then answer from those fields. Ownership is not kept here, so the caller passes its
 * current state for both display and purchase. Buying reads and writes through one batch over the
 * profile store, and nothing is stored before the commit at its end.
 */
#include "menus/ShopItem.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Text.h"
#include "platform/services/PreferenceBatch.h"
#include "profile/ProfileServices.h"

#include <algorithm>
#include <string>

namespace overmatch {

ShopItem::ShopItem(int index, std::size_t count, const std::vector<int>* prices, Log& log,
                   std::string_view who)
    : index_(index), count_(count), inRange_(index >= 0 && static_cast<std::size_t>(index) < count) {
    // Leaving here keeps price_ empty, which is why a price alone proves the item is in range.
    if (!inRange_) {
        log.Error("{}: no item {} (the list has {}); entry 0 is shown, with nothing to buy or select", who,
                  index, count);
        return;
    }
    const auto at = static_cast<std::size_t>(index);
    // A missing price list and a short one end alike: the item can still be shown and, once owned,
    // selected.
    if (prices && at < prices->size()) {
        price_ = (*prices)[at];
    } else {
        log.Error("{}: item {} has no price ({} prices); it is not for sale", who, index,
                  prices ? prices->size() : 0);
    }
}

int ShopItem::shown() const {
    if (inRange_) return index_;
    return count_ > 0 ? 0 : -1;
}

int ShopItem::Stepped(int step) const {
    // Without this return the upper bound would be -1, below the lower bound, which std::clamp
    // does not allow.
    if (count_ == 0) return index_;
    const long long last = static_cast<long long>(count_) - 1;
    // An index out of range shows entry 0, so a step goes from there.
    const long long shown = inRange_ ? index_ : 0;
    // With five items, index 4 stepped by 1 gives 5 and is held at 4, while index 9 counts as 0
    // and gives 1. The sum is a long long, so a large step cannot overflow int.
    return static_cast<int>(std::clamp(shown + step, 0LL, last));
}

void ShopItem::ShowLockState(bool owned, const Ref<GameObject>& lock, const Ref<GameObject>& select,
                             const Ref<GameObject>& buy, const Ref<Text>& priceText) const {
    const bool forSale = inRange_ && !owned && price_.has_value();
    if (GameObject* marker = lock.Get()) marker->SetActive(inRange_ && !owned);
    if (GameObject* button = buy.Get()) button->SetActive(forSale);
    if (Text* text = priceText.Get()) {
        // Without a price the old text stays, but its parent is hidden by the next line.
        if (price_) text->text = std::to_string(*price_);
        if (GameObject* tag = text->gameObject().parent()) tag->SetActive(forSale);
    }
    if (GameObject* button = select.Get()) button->SetActive(inRange_ && owned);
}

ShopItem::Purchase ShopItem::Buy(World& world, bool owned, OwnershipSetter setOwned,
                                 std::string_view who) const {
    Log& log = world.log();
    if (!inRange_ || !price_) {
        log.Warning("{}: item {} is not for sale; nothing is bought", who, index_);
        return Purchase::NotForSale;
    }
    if (owned) {
        log.Warning("{}: item {} is owned already; nothing is bought", who, index_);
        return Purchase::AlreadyOwned;
    }
    PreferenceBatch batch(ProfileStore(world));
    PlayerPrefsManager prefs(batch);
    const std::optional<int> cash = prefs.TryGetCash();
    if (!cash) {
        log.Error("{}: the stored cash cannot be read; item {} is not bought", who, index_);
        return Purchase::CashUnreadable;
    }
    // Cash equal to the price is enough. Being short is an ordinary outcome, so it is returned
    // without a log line.
    if (*price_ > *cash) return Purchase::ShortOfCash;
    // One change of the store, the deduction first: the batch answers the deduction's read with
    // the balance just read, so the deduction is made, and the ownership follows it.
    prefs.DeductCash(*price_);
    (prefs.*setOwned)(index_, PlayerPrefsManager::FlagOn);
    if (!batch.Commit()) {
        log.Error("{}: the purchase of item {} could not be stored", who, index_);
        return Purchase::NotStored;
    }
    return Purchase::Bought;
}

}  // namespace overmatch
