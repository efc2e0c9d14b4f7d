#pragma once
// The service every localized text asks for its meaning: it holds the language database for
// the whole run, loaded from the content pack on first use, and passes Arabic and Urdu meanings
// through the text shaper. One manager lives: the first one created is remembered and survives
// scene loads; a later one destroys itself at creation, but only when a different manager is
// already remembered, so a manager that a text's lookup found before its own creation stays.

#include "localization/LanguageDatabase.h"
#include "localization/TextHandle.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/reflection/Ref.h"
#include "profile/Languages.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace overmatch {

class LanguageManager;
class World;

// Program-run state: world.State<LanguageManagerStatics>().
struct LanguageManagerStatics {
    Ref<LanguageManager> instance;
    // The content pack the database is read from; the host sets it as it installs the pack.
    std::filesystem::path contentDirectory;
    // The last stored language outside the sixteen that was reported, so it is logged once.
    std::optional<int> reportedLanguage;
};

class LanguageManager : public Component {
public:
    static constexpr std::string_view kKindName = "LanguageManager";

    // The remembered manager, else the first active one of the loaded scenes (then remembered);
    // null, logged at each call, when there is none.
    static LanguageManager* instance(World& world);
    // The language a stored "Language" value names: 1 to 16 are the sixteen; any other value is
    // logged (once per value) and shows English.
    static Languages StoredLanguage(World& world, int stored);

    const LanguageDatabase& Database();
    // The meaning of `sourceText` in `targetLanguage`, shaped for display in Arabic and Urdu; the
    // lower-case source when the database has none.
    std::string GetMeaning(const std::string& sourceText, Languages targetLanguage);
    // The same for a text localized again and again: `handle` is `sourceText` resolved once, and
    // resolved again first whenever it is not current (never resolved yet, or against other
    // records).
    std::string GetMeaning(TextHandle& handle, const std::string& sourceText, Languages targetLanguage);
    static std::string ArabicTranslation(const std::string& word, Languages targetLanguage);

    void Awake() override;

    static void Reflect(Reflector<LanguageManager>&) {}

private:
    void Remember();
    static std::string Shown(const std::string* meaning, const std::string& sourceText,
                             Languages targetLanguage);

    std::optional<LanguageDatabase> database_;
};

}  // namespace overmatch
