/*
 * SetText, SetCharacterLimit and PlayerType all pass the text through Limited before storing it.
 */
#include "platform/engine/widgets/InputField.h"

#include <algorithm>

namespace overmatch {

// With limit 2, "aéb" (four bytes) is cut at byte 3, where a third character would start, so é
// keeps both its bytes.
std::string InputField::Limited(std::string value) const {
    if (characterLimit_ <= 0) return value;
    int characters = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Every byte that is not a continuation byte starts a character.
        if ((static_cast<unsigned char>(value[i]) & 0xC0) != 0x80 && characters++ == characterLimit_) {
            value.resize(i);
            break;
        }
    }
    return value;
}

void InputField::SetText(std::string value) { text_ = Limited(std::move(value)); }

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    text_ = Limited(std::move(text_));
}

bool InputField::PlayerType(std::string value) {
    if (!IsUsable()) return false;
    std::string typed = Limited(std::move(value));
    // Compared after the cut, so typing beyond the limit of a full field is no change.
    if (typed != text_) {
        text_ = std::move(typed);
        onValueChanged.Invoke(text_);
    }
    // Fires even for unchanged text, and passes whatever an onValueChanged handler left in text_.
    onEndEdit.Invoke(text_);
    return true;
}

}  // namespace overmatch
