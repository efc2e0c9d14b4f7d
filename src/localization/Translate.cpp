/*
 * Runs the requests for one word as a coroutine: Translation marks the component busy and starts
 * Process, which asks for one target at a time and stores each answer that holds text. A failure
 * leaves through Fail, which records it and clears the busy flag, so the database's OnTranslated
 * is reached only when no request failed.
 */
#include "localization/Translate.h"

#include "localization/LanguageNames.h"
#include "localization/TranslationAnswer.h"
#include "localization/TranslationEndpoint.h"
#include "platform/engine/core/World.h"
#include "platform/services/WebClient.h"

namespace overmatch {

void Translate::Translation(LanguageCodes source, std::vector<LanguageCodes> targets, std::string word) {
    busy_ = true;
    // Copied first, because the next statement moves `word` away.
    currentWord_ = word;
    StartCoroutine(Process(source, std::move(targets), std::move(word)));
}

// The parameters are taken by value so that the coroutine keeps its own copies across each await,
// after Translation has returned.
Routine Translate::Process(LanguageCodes sourceLang, std::vector<LanguageCodes> targetLang,
                           std::string sourceText) {
    // The database stays alive for the routine even if the tool lets go of it meanwhile.
    const std::shared_ptr<LanguageDatabase> database = db;
    if (!database) {
        Fail(sourceText, "", "no language database is being filled");
        co_return;
    }
    std::string refusal;
    const auto site = TranslationEndpoint::FromBase(endpoint, refusal);
    if (!site) {
        Fail(sourceText, "", refusal);
        co_return;
    }
    World& w = world();
    w.log().Info("Word : {}", sourceText);
    for (const LanguageCodes target : targetLang) {
        const std::string code = LanguageNames::TargetCode(target);
        auto request = WebClient::In(w).Get(site->RequestAddress(sourceLang, target, sourceText));
        co_await Await(request);
        if (!request->succeeded()) {
            Fail(sourceText, code, request->error());
            co_return;
        }
        const TranslationAnswer answer = TranslationAnswer::Read(request->text());
        if (!answer.isJson) {
            Fail(sourceText, code, "the answer is not JSON");
            co_return;
        }
        // An absent text becomes an empty one here, so both end up in emptyAnswers and the loop
        // goes on.
        translatedText = answer.text.value_or("");
        w.log().Info("{} : {}", code, translatedText);
        if (translatedText.empty())
            emptyAnswers.push_back({sourceText, code, "the answer holds no translation"});
        else
            OnTranslatedWord(target, translatedText, sourceText);
    }
    if (ProgressBarController* bar = _controller.Get())
        bar->ValueChange(static_cast<int>(database->GetDB().size()),
                         static_cast<int>(database->GetList().size()));
    // Cleared before OnTranslated: if that call starts the next word, Translation sets the flag
    // again, and clearing it afterwards would wipe that.
    busy_ = false;
    database->OnTranslated(w);
}

void Translate::OnTranslatedWord(LanguageCodes target, const std::string& targetText,
                                 const std::string& sourceText) {
    // The cast keeps the number, so LanguageCodes and Languages must number the languages alike.
    if (db) db->AppendTranslation(sourceText, {static_cast<Languages>(target), targetText});
}

void Translate::Fail(std::string word, std::string target, std::string reason) {
    // An empty target means that no request was made yet, and " into " is left out. Logging
    // precedes the moves below, which empty the strings.
    world().log().Warning("translating '{}'{}{} failed: {}", word, target.empty() ? "" : " into ", target,
                          reason);
    InternetNotWorking(reason);
    failure = Miss{std::move(word), std::move(target), std::move(reason)};
    busy_ = false;
}

}  // namespace overmatch
