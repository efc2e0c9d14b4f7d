/*
 * Finds the one live manager of a world and turns source texts into texts ready to show. The
 * remembered manager, the content directory and the last reported bad setting lie in the world's
 * LanguageManagerStatics, while the database belongs to the manager. Both forms of GetMeaning load
 * that database on first use and end in Shown, which shapes the meaning or falls back to the
 * source text.
 */
#include "localization/LanguageManager.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/services/ArabicTextShaper.h"

namespace overmatch {

// May find a manager before its Awake has run, and remembers it at once so the next call needs no
// search. Callers must expect null.
LanguageManager* LanguageManager::instance(World& world) {
    auto& statics = world.State<LanguageManagerStatics>();
    if (LanguageManager* live = statics.instance.Get()) return live;
    if (auto* found = world.FindObjectOfType<LanguageManager>()) {
        found->Remember();
        return found;
    }
    world.log().Info("<color=green> The Object  {} Not Created as Singleton </color>", kKindName);
    return nullptr;
}

Languages LanguageManager::StoredLanguage(World& world, int stored) {
    // Stored values lie one above the enum: 1 is value 0 and 16 is value 15.
    if (stored >= 1 && stored <= 16) return static_cast<Languages>(stored - 1);
    auto& reported = world.State<LanguageManagerStatics>().reportedLanguage;
    // Logs a bad value again only when it changes, so repeated reads of the same setting do not
    // fill the log.
    if (reported != stored) {
        world.log().Warning("the stored language {} is none of 1 to 16: texts show English", stored);
        reported = stored;
    }
    return Languages::English;
}

void LanguageManager::Awake() {
    auto& statics = world().State<LanguageManagerStatics>();
    LanguageManager* live = statics.instance.Get();
    // The second test matters when instance() has already remembered this manager: its own Awake
    // must not destroy it.
    if (live && live != this) {
        world().log().Error("[Singelton]Destroying: {} New InstanceID :{} Old :{}", gameObject().name(),
                            id().index, live->id().index);
        world().Destroy(gameObject());
        // Leaves before Remember, so the earlier manager stays the remembered one.
        return;
    }
    Remember();
}

void LanguageManager::Remember() {
    world().State<LanguageManagerStatics>().instance = this;
    world().DontDestroyOnLoad(gameObject());
}

const LanguageDatabase& LanguageManager::Database() {
    if (!database_) {
        const auto& directory = world().State<LanguageManagerStatics>().contentDirectory;
        const auto path = LanguageDatabase::PathIn(directory);
        std::string error;
        database_ = LanguageDatabase::Load(path, world().log(), error);
        if (!database_) {
            world().log().Error(
                "the language database {} cannot be read ({}): texts show their source in lower case",
                path.string(), error);
            // An empty database takes the place of the failed one, so the file is not read again
            // and the error is logged once per manager.
            database_.emplace();
        }
    }
    return *database_;
}

std::string LanguageManager::GetMeaning(const std::string& sourceText, Languages targetLanguage) {
    return Shown(Database().FindMeaning(sourceText, targetLanguage), sourceText, targetLanguage);
}

std::string LanguageManager::GetMeaning(TextHandle& handle, const std::string& sourceText,
                                        Languages targetLanguage) {
    const LanguageDatabase& database = Database();
    // A current handle skips hashing the text, even for a text without a record. The check covers
    // the records, not the text, so a handle must stay with the text it was resolved for.
    if (!database.IsCurrent(handle)) handle = database.Resolve(sourceText);
    return Shown(database.FindMeaning(handle, targetLanguage), sourceText, targetLanguage);
}

std::string LanguageManager::Shown(const std::string* meaning, const std::string& sourceText,
                                   Languages targetLanguage) {
    // The fallback is returned without shaping, whatever the target language.
    if (meaning == nullptr) return LanguageDatabase::LowerCase(sourceText);
    return ArabicTranslation(*meaning, targetLanguage);
}

std::string LanguageManager::ArabicTranslation(const std::string& word, Languages targetLanguage) {
    using Digits = ArabicTextShaper::DigitSet;
    if (targetLanguage == Languages::Arabic) return ArabicTextShaper::FixForDisplay(word, false, true);
    // Urdu is written in Arabic script too and takes the same shaping, but with its own set of
    // digits.
    if (targetLanguage == Languages::Urdu) {
        return ArabicTextShaper::FixForDisplay(word, false, true, Digits::ExtendedArabicIndic);
    }
    return word;
}

}  // namespace overmatch
