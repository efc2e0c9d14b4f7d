#pragma once
// What every shop and preview does with an index that comes from the profile or a binding. An
// index inside the list names its item. One outside it (a profile from a build with more items,
// a binding's stray argument) is logged and shows entry 0 (no figure when the list is empty)
// with no price and no buy button, so nothing can be bought or selected under a number the
// content does not have; the index itself is left as it is and never written back to the
// profile, which keeps the player's choice for content that has it again.

#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace overmatch {

class Log;
class PlayerPrefsManager;
class Text;
class World;

class ShopItem {
public:
    // Item `index` of a list of `count` items, priced by `prices` (a shorter price list leaves
    // the items beyond it unpriced, and not for sale). A problem is logged under `who`.
    ShopItem(int index, std::size_t count, const std::vector<int>* prices, Log& log, std::string_view who);

    int index() const { return index_; }
    bool inRange() const { return inRange_; }
    // The entry to show: the index when in range, else 0; -1 when the list is empty.
    int shown() const;
    // The price when the item is in range and priced.
    std::optional<int> price() const { return price_; }

    // The step of an index moved by `step` from this one, kept within the list: Next and
    // Previous stop at the ends, and an index outside the list steps from entry 0, the one it
    // shows.
    int Stepped(int step) const;

    // The shop's lock state for this item: the lock marker when it is not owned, the buy button
    // and the price tag (the price text's parent) when it is not owned and has a price, the
    // select button when it is owned. An item outside the list shows none of them. Any
    // reference may be empty.
    void ShowLockState(bool owned, const Ref<GameObject>& lock, const Ref<GameObject>& select,
                       const Ref<GameObject>& buy, const Ref<Text>& priceText) const;

    enum class Purchase { Bought, ShortOfCash, NotForSale, AlreadyOwned, CashUnreadable, NotStored };
    using OwnershipSetter = void (PlayerPrefsManager::*)(int index, int value);
    // Buys the item: the price is taken once and the item marked owned (through `setOwned`) in
    // one change of the profile, the deduction first, so no run ends with the cash gone and the
    // item not owned. Nothing is deducted when the stored cash cannot be read, when it is short
    // of the price, or when the item is owned already or not for sale.
    Purchase Buy(World& world, bool owned, OwnershipSetter setOwned, std::string_view who) const;

private:
    int index_;
    std::size_t count_;
    bool inRange_;
    std::optional<int> price_;
};

}  // namespace overmatch
