#pragma once
// The character shop of team battle: the characters of one side shown as a turnable figure,
// paged through, bought with cash, selected as the character the match spawns for the player,
// or a video watched for free coins. The anti-terrorist side reads and writes the same
// catalogue list and profile keys as the campaign character shop, so a character bought or
// selected in either shop counts in both; the terrorists are sold only here.
//
// Unlike the campaign shop, neither a failed video nor its reward closes the need-cash
// dialog: the player closes it.

#include "platform/engine/content/TemplateRef.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/engine/widgets/Text.h"
#include "profile/CharacterType.h"

#include <string_view>
#include <vector>

namespace overmatch {

class CharacterPreview;
class InfoDialoge;
class ShopItem;
class TopBarScript;

class PvPCharacterSelection : public Component {
public:
    static constexpr std::string_view kKindName = "PvPCharacterSelection";

    using CharacterType = overmatch::CharacterType;

    CharacterType characterType = CharacterType::AntiTerrorists;
    Ref<TopBarScript> topBar;
    TemplateRef charCamera;
    Ref<GameObject> charCameraIns;                          // the preview camera's spawn pose
    Ref<GameObject> charCameraViewPos;                      // the preview camera's look-at target
    std::vector<Ref<GameObject>> charactersAntiTerrorists;  // in catalogue order
    std::vector<Ref<GameObject>> charactersTerrorists;      // in catalogue order
    Ref<Text> characterPriceText;                           // its parent is the whole price tag
    Ref<GameObject> lockImageOfChar;
    Ref<GameObject> selectCharacterButton;
    Ref<GameObject> purchaseCharacterButton;
    Ref<GameObject> rotHand;
    Ref<AudioSource> buttonAudioSource;
    Ref<GameObject> needCashDialoge;
    Ref<InfoDialoge> infoDialoge;

    // Running state: the character on show and the preview camera spawned for it.
    int currentCharacterIndex = 0;
    Ref<GameObject> cam;

    void OnEnable() override;
    void OnDisable() override;

    // 1 shows the anti-terrorists and 2 the terrorists from the next opening; the menu side is
    // stored whatever the value.
    void SetCharacterType(int value);
    void NextCharacter();
    void PreviousCharacter();
    void SelectCharacterByIndex(int index);
    void CheckForLocks();
    void SelectCharacter();
    void BuyCharacter();
    void GetFreeCoins();
    void NoPvPCharacterSelectionReward();
    void YesPvPCharacterSelectionReward();

    static void Reflect(Reflector<PvPCharacterSelection>& r);

private:
    bool anti() const { return characterType == CharacterType::AntiTerrorists; }
    const std::vector<Ref<GameObject>>& figures() const;
    CharacterPreview Preview();
    ShopItem Item() const;
    void Show(int index);
    bool Owned(int index) const;
    void Click();
};

}  // namespace overmatch
