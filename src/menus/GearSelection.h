#pragma once
// The gun shop: the player pages through the guns shown as a turnable model, reads each gun's
// statistics, sees which guns are owned and what the others cost, buys a gun with cash,
// selects an owned one, or watches a video for free coins when the cash is short. A row of
// tabs shows a gun and highlights its tab; only the select button changes the gun the player
// carries, so opening the shop or pressing a tab never loses the player's gun. A showcase
// pages through every gun by itself, for a tutorial, with the screen's buttons held until it
// ends. The home screen and the level selection open the shop; its back button returns there.

#include "platform/engine/content/TemplateRef.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Routine.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/engine/widgets/Button.h"
#include "platform/engine/widgets/Image.h"
#include "platform/engine/widgets/Slider.h"
#include "platform/engine/widgets/Text.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace overmatch {

class CharacterPreview;
class InfoDialoge;
class ShopItem;
class TopBarScript;

class GearSelection : public Component {
public:
    static constexpr std::string_view kKindName = "GearSelection";
    // Tab backgrounds 0 to 7 highlight their own gun; the last one stands for every gun after.
    static constexpr int kLastTab = 8;
    static constexpr double kShowcaseStep = 1.5;  // seconds of game time each gun is on show

    TemplateRef gunCamera;
    Ref<GameObject> gunCameraIns;       // the preview camera's spawn pose
    Ref<GameObject> gunCameraViewPos;   // the preview camera's look-at target
    Ref<GameObject> ammoBox;            // a prop hidden when the shop closes
    std::vector<Ref<GameObject>> guns;  // one model per gun, in catalogue order
    Ref<GameObject> rotHand;
    Ref<GameObject> lockImageOfChar;
    Ref<GameObject> selectCharacterButton;
    Ref<GameObject> purchaseCharacterButton;
    Ref<Slider> ammoSlider;
    Ref<Slider> recoilSlider;
    Ref<Slider> damageSlider;
    Ref<Text> ammoTxt;
    Ref<Text> recoilTxt;
    Ref<Text> damageTxt;
    std::string selectedgun;        // the sprite of the highlighted tab
    std::string unselectedgun;      // the sprite of the others
    std::vector<Ref<Image>> gunBG;  // the tab backgrounds, 0 to kLastTab
    Ref<TopBarScript> topBar;
    Ref<Text> gunPriceText;  // its parent is the whole price tag
    Ref<AudioSource> buttonAudioSource;
    Ref<GameObject> previousScreen;
    Ref<GameObject> gunSelectionScreen;  // empty until the first tick: this object stands in
    Ref<GameObject> needCashDialoge;
    Ref<InfoDialoge> infoDialoge;

    // Running state: the gun on show and the preview camera spawned for it.
    int currentGunIndex = 0;
    Ref<GameObject> cam;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // The shop's root: its own object until the first tick has stored it, since an opening
    // screen may activate the shop before the shop has ever run.
    GameObject& screenRoot() const;
    // Opens the shop from a screen: that screen closes, and the back button returns to it.
    void Open(GameObject* from);

    void ChangeImageForSelected(int tab);
    void NextCharacter();
    void PreviousCharacter();
    void SelectCharacterByIndex(int gun);
    void SetWeaponIndex();
    void SelectSkin(int unused);
    void SelectCharacter();
    void BuyCharacter();
    void GetFreeCoins();
    void NoGunSelectionReward();
    void YesGunSelectionReward();
    void ForTurorial();
    void TakeMyReference(GameObject* screen) { previousScreen = screen; }
    void GoToPreviousScreen();

    bool showcaseRunning() const { return showcaseRunning_; }

    static void Reflect(Reflector<GearSelection>& r);

private:
    CharacterPreview Preview();
    ShopItem Item() const;
    bool Owned(int gun) const;
    // Shows `gun`, with every model hidden first.
    void Show(int gun);
    void SetCharacterStats(int gun) const;
    void UpdateLockState(const ShopItem& item) const;
    void HighlightTab(int tab) const;
    Routine Showcase();
    void HoldButtons();
    void ReleaseButtons();
    void Click();

    bool showcaseRunning_ = false;
    // The buttons the showcase holds, each with the interactable state it gives back.
    std::vector<std::pair<Ref<Button>, bool>> heldButtons_;
};

}  // namespace overmatch
