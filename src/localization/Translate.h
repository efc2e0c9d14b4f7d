#pragma once
// The authoring tool's link to the translation endpoint: for one source text it asks the
// endpoint for each target language in turn, each request awaited before the next, and stores
// every answer in the database. A failed request ends the word there; the database's counter
// is not moved, so the next fill starts that entry again from scratch.
//
// The endpoint's base address is a setting (`endpoint`), checked before the first request.

#include "localization/LanguageDatabase.h"
#include "localization/ProgressBarController.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Routine.h"
#include "platform/engine/reflection/Ref.h"
#include "profile/LanguageCodes.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace overmatch {

class Translate : public Component {
public:
    static constexpr std::string_view kKindName = "Translate";

    // A request that brought no translation: the source text, the target's code and why.
    struct Miss {
        std::string word;
        std::string target;
        std::string reason;
    };

    std::shared_ptr<LanguageDatabase> db;
    Ref<ProgressBarController> _controller;
    std::string translatedText;  // the last answer
    std::string endpoint;        // the endpoint's base address

    // The failure that stopped the fill, if one did.
    std::optional<Miss> failure;
    // Answers that held no translation; the fill went on without storing them.
    std::vector<Miss> emptyAnswers;

    // A word's requests are under way.
    bool isBusy() const { return busy_; }
    const std::string& currentWord() const { return currentWord_; }

    void Translation(LanguageCodes source, std::vector<LanguageCodes> targets, std::string word);
    Routine Process(LanguageCodes sourceLang, std::vector<LanguageCodes> targetLang, std::string sourceText);
    void OnTranslatedWord(LanguageCodes target, const std::string& targetText, const std::string& sourceText);
    void InternetNotWorking(const std::string&) {}

    static void Reflect(Reflector<Translate>& r) {
        r.Field("_controller", &Translate::_controller)
            .Field("endpoint", &Translate::endpoint)
            .Live("translatedText", &Translate::translatedText);
    }

private:
    void Fail(std::string word, std::string target, std::string reason);

    bool busy_ = false;
    std::string currentWord_;
};

}  // namespace overmatch
