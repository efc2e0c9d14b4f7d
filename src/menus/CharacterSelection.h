#pragma once
// The campaign character shop: the player pages through the campaign soldiers shown as a
// turnable figure, sees which are owned and what the others cost, buys one with cash, selects
// an owned one, or watches a video for free coins when the cash is short. It reads and writes
// the anti-terrorist characters' prices, ownership and selection, the same catalogue list and
// profile keys as team battle's anti-terrorist side, so a character bought or selected in one
// shop counts in the other.

#include "platform/engine/content/TemplateRef.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/engine/widgets/Text.h"

#include <string_view>
#include <vector>

namespace overmatch {

class CharacterPreview;
class InfoDialoge;
class ShopItem;
class TopBarScript;

class CharacterSelection : public Component {
public:
    static constexpr std::string_view kKindName = "CharacterSelection";

    Ref<TopBarScript> topBar;
    TemplateRef charCamera;
    Ref<GameObject> charCameraIns;            // the preview camera's spawn pose
    Ref<GameObject> charCameraViewPos;        // the preview camera's look-at target
    std::vector<Ref<GameObject>> characters;  // one figure per campaign character, in catalogue order
    Ref<Text> characterPriceText;             // its parent is the whole price tag
    Ref<GameObject> lockImageOfChar;
    Ref<GameObject> selectCharacterButton;
    Ref<GameObject> purchaseCharacterButton;
    Ref<GameObject> rotHand;
    Ref<AudioSource> buttonAudioSource;
    Ref<GameObject> needCashDialoge;
    Ref<InfoDialoge> infoDialoge;
    Ref<GameObject> previousScreen;
    Ref<GameObject> charSelectionScreen;  // empty until the first tick: this object stands in

    // Running state: the character on show and the preview camera spawned for it.
    int currentCharacterIndex = 0;
    Ref<GameObject> cam;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void NextCharacter();
    void PreviousCharacter();
    void SelectCharacterByIndex(int index);
    void SelectCharacter();
    void BuyCharacter();
    void GetFreeCoins();
    void NoCharacterSelectionReward();
    void YesCharacterSelectionReward();
    void TakeMyReference(GameObject* screen) { previousScreen = screen; }
    void GoToPreviousScreen();

    static void Reflect(Reflector<CharacterSelection>& r);

private:
    CharacterPreview Preview();
    ShopItem Item() const;
    void Show(int index);
    bool Owned(int index) const;
    void UpdateLockState(const ShopItem& item) const;
    void Click();
};

}  // namespace overmatch
