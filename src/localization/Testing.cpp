/*
 * Start adds the language names to the drop-down and connects the button; each click then runs
 * GetMeaning, which turns the selected index back into a language and shows the manager's answer.
 */
#include "localization/Testing.h"

#include "localization/LanguageManager.h"
#include "localization/LanguageNames.h"
#include "platform/engine/core/World.h"

#include <string>
#include <vector>

namespace overmatch {

void Testing::Start() {
    if (Dropdown* list = _languages.Get()) {
        std::vector<std::string> options = list->options();
        // Names are appended in value order, so in a list that starts empty option 3 reads
        // "English" and stands for value 3.
        for (int value = 0; value < LanguageNames::kCount; ++value) {
            options.emplace_back(LanguageNames::Name(static_cast<Languages>(value)));
        }
        list->SetOptions(std::move(options));
    }
    if (Button* button = _getMeaning.Get()) button->onClick.AddListener(*this, [this] { GetMeaning(); });
}

void Testing::GetMeaning() {
    Text* meaning = _meaning.Get();
    InputField* word = _word.Get();
    Dropdown* list = _languages.Get();
    LanguageManager* manager = LanguageManager::instance(world());
    if (!meaning || !word || !list || !manager) return;
    // With options the scene authored before the sixteen, an index need not name a language.
    auto language = LanguageNames::FromValue(list->value());
    // One authored option makes seventeen in all; the last index, 16, is then refused by
    // FromValue.
    if (!language) {
        world().log().Warning("Testing: option {} is not a language", list->value());
        return;
    }
    meaning->text = manager->GetMeaning(word->text(), *language);
}

}  // namespace overmatch
