#pragma once
// The language database: every source text to localize, its meanings in the sixteen languages,
// and how far the authoring tool has come in filling it. The game only reads it (one JSON file
// of the content pack, LanguageDB/LanguageDatabase.json); the tool adds, removes and fills
// entries and writes the file back whole, never half.
//
// The counter of translated entries always lies within the list of entries: a file is clamped
// as it loads, and Add and Remove keep it there.

#include "localization/LanguageData.h"
#include "localization/LanguageNames.h"
#include "localization/TextHandle.h"
#include "localization/Word.h"
#include "platform/engine/core/Log.h"
#include "profile/Languages.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace overmatch {

class World;

class LanguageDatabase {
public:
    // The resource the game loads, relative to the content pack, without ".json".
    static constexpr std::string_view kResourceName = "LanguageDB/LanguageDatabase";
    static std::filesystem::path PathIn(const std::filesystem::path& contentDirectory);

    // Reads a database as Serialize writes it; nullopt with the reason (and where in the file) in
    // `error` when the text is not one. A missing list reads as empty and logs "data is Null".
    static std::optional<LanguageDatabase> Parse(std::string_view text, Log& log, std::string& error);
    // The file, read within the content files' bound.
    static std::optional<LanguageDatabase> Load(const std::filesystem::path& path, Log& log,
                                                std::string& error);

    std::string Serialize() const;
    // Writes a temporary file beside `path` and renames it over the old one, so a failed or
    // interrupted save leaves the old file as it was; false with the reason in `error`.
    bool Save(const std::filesystem::path& path, std::string& error) const;

    // Unicode lower case, the same in every locale (the lookup key of a text).
    static std::string LowerCase(std::string_view text);
    // The first record whose word is exactly `word`.
    const Word* FindWord(std::string_view word) const;
    // The meaning of `sourceText` (looked up in lower case) in `language`: the first translation
    // into it of the first matching record. Nullopt when there is none or it is empty.
    std::optional<std::string> Meaning(std::string_view sourceText, Languages language) const;
    // The same meaning where the database holds it, without a copy; null when there is none.
    const std::string* FindMeaning(std::string_view sourceText, Languages language) const;

    // `sourceText` (in lower case) resolved against the records as they are now, for lookups
    // by handle; a text without a record gives a handle that finds nothing.
    TextHandle Resolve(std::string_view sourceText) const;
    // Whether `handle` was resolved against the records as they are now.
    bool IsCurrent(TextHandle handle) const { return handle.records_ == lookups_.records; }
    // What FindMeaning gives for the handle's text, as one read of the table; null when there is
    // none, for a language outside the sixteen and for a handle that is not current.
    const std::string* FindMeaning(TextHandle handle, Languages language) const {
        const auto column = static_cast<std::size_t>(language);
        if (handle.records_ != lookups_.records || column >= kColumns) return nullptr;
        return lookups_.columns[column][handle.row_];
    }

    // Replaces every entry of the same word (exact comparison) and appends `entry` at the end.
    void Add(LanguageData entry);
    // Removes the entry and the translated record at `index`; logs the index, ignores a negative one.
    void Remove(int index, Log& log);

    const std::vector<LanguageData>& GetList() const { return data_; }
    const std::vector<Word>& GetDB() const { return database_; }
    int successfullDownloaded() const { return successfullDownloaded_; }
    Languages sourceLanguage() const { return sourceLanguage_; }
    void SetSourceLanguage(Languages language) { sourceLanguage_ = language; }

    // Fills the next pending entry through the scene's Translate component, and on its answers
    // the entries after it, until every entry is translated or a request fails. With nothing
    // pending it runs `callback` instead (the chain itself never passes one).
    void Translate(World& world, const std::function<void()>& callback);
    // Asks for the languages of bits 0 to 15 of `translatedTo`, in ascending order.
    void GetTargetLanguage(World& world, std::int64_t translatedTo, const std::string& word);
    // The pending entry is done: counts it and goes on with the next.
    void OnTranslated(World& world);

    // Called as each entry is counted as translated, before the next begins: the database is then
    // whole, and the authoring tool saves it there. Not stored.
    std::function<void(const LanguageDatabase&)> onEntryTranslated;

    // The next entry to translate; null when every entry is translated.
    const LanguageData* NextPending() const;
    // Starts the record of `word` afresh: drops every record of it and appends an empty one.
    void BeginWord(const std::string& word);
    // Appends to the first record of `sourceText`; false (nothing stored) when there is none.
    bool AppendTranslation(std::string_view sourceText, WordTranslation translation);
    // The next pending entry is done.
    void MarkTranslated();

private:
    static constexpr auto kColumns = static_cast<std::size_t>(LanguageNames::kCount);

    void ClampCounter();
    // Every text of every screen is looked up each time a screen or the language changes, so
    // the records are found by a hash of their word rather than by a walk over all of them.
    // Built on the first lookup and dropped whenever the records change.
    struct WordHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view word) const { return std::hash<std::string_view>{}(word); }
    };
    // What the lookups derive from the records. A copy starts without it, since its table would
    // point into the original's records, and in a state of its own, so the original's handles
    // are out of date in the copy. A move takes it along (the records' storage moves with them)
    // and leaves the moved-from answering no handle.
    struct Lookups {
        Lookups() = default;
        Lookups(const Lookups&) {}
        Lookups& operator=(const Lookups&);
        Lookups(Lookups&& other) noexcept;
        Lookups& operator=(Lookups&& other) noexcept;
        ~Lookups() = default;

        // A state of the records no other database or earlier state has had in this process.
        static std::uint64_t NewRecords();

        // The position of the first record of each word.
        std::unordered_map<std::string, std::size_t, WordHash, std::equal_to<>> index;
        bool indexed = false;
        // Column l, row r: the meaning in language l of record r as FindMeaning(text) finds it,
        // or null; after the records' rows, a row of nulls for the texts without a record. A
        // handle names the row of the first record of its word. The columns lie one after the
        // other, since the game shows one language at a time: a change of language localizes
        // every text in the new one, and that column (8 bytes a text, 16 KB for 2,000 texts)
        // stays within a core's L1. Built on the first Resolve.
        std::vector<const std::string*> meanings;
        // Where each language's column starts in `meanings`, so that a lookup reads one place.
        std::array<const std::string* const*, kColumns> columns{};
        bool tabled = false;
        // The state the handles name: new whenever the meanings change.
        std::uint64_t records = NewRecords();
    };
    // The records' words have changed: positions may have moved.
    void ForgetIndex();
    // A record's meanings have changed: the table goes, and every handle is out of date.
    void ForgetMeanings();
    // The record of `sourceText` in lower case, through the index.
    const Word* FindText(std::string_view sourceText) const;

    std::vector<Word> database_;
    mutable Lookups lookups_;
    std::vector<LanguageData> data_;
    int successfullDownloaded_ = 0;
    Languages sourceLanguage_ = Languages::English;
    // The chain is going on in an outer OnTranslated, and whether it is to take the next entry.
    bool chaining_ = false;
    bool chainGoesOn_ = false;
};

}  // namespace overmatch
