// The language database's file and its rules: what a file reads as, what it is refused for, the
// counter of translated entries that Add and Remove keep within the entries, and the lookups by
// text and by handle.

#include "localization/LanguageDatabase.h"
#include "localization/LanguageNames.h"
#include "localization/TextHandle.h"
#include "platform/services/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>

namespace overmatch {
namespace {

std::optional<LanguageDatabase> Read(const std::string& text, Log& log, std::string& error) {
    return LanguageDatabase::Parse(text, log, error);
}

// Leaves the first `translated` words done and the rest pending: Filled({"a", "b", "c"}, 2) has
// three entries, two records and a counter of 2. `translated` must not exceed the number of
// distinct words, since NextPending() gives null once all entries are counted and the loop
// dereferences it.
LanguageDatabase Filled(std::initializer_list<const char*> words, int translated) {
    LanguageDatabase db;
    for (const char* w : words) db.Add({0xFFFF, w});
    for (int i = 0; i < translated; ++i) {
        // The order matters: BeginWord opens the record that the next line reads through back(),
        // and MarkTranslated comes last because it moves NextPending() on to the following word.
        db.BeginWord(db.NextPending()->word);
        db.AppendTranslation(db.GetDB().back().word, {Languages::French, "fr"});
        db.MarkTranslated();
    }
    return db;
}

std::vector<std::string> Words(const LanguageDatabase& db) {
    std::vector<std::string> words;
    for (const auto& d : db.GetList()) words.push_back(d.word);
    return words;
}

TEST(LanguageDatabase, SurvivesASaveAndALoad) {
    LanguageDatabase db = Filled({"play", "équipe", "settings"}, 2);
    // A language other than the default English, so a source language lost on the way would show.
    db.SetSourceLanguage(Languages::Chinese);
    db.AppendTranslation("play", {Languages::Arabic, "العب"});
    Log log;
    std::string error;
    const auto again = Read(db.Serialize(), log, error);
    ASSERT_TRUE(again) << error;
    // Equal text cannot reveal a field that Serialize itself leaves out or a value read into the
    // wrong place, so the getters are checked one by one as well.
    EXPECT_EQ(again->Serialize(), db.Serialize());
    EXPECT_EQ(again->sourceLanguage(), Languages::Chinese);
    EXPECT_EQ(again->successfullDownloaded(), 2);
    EXPECT_EQ(again->Meaning("Play", Languages::Arabic), "العب");
    EXPECT_EQ(again->GetList()[1].translatedTo, 0xFFFF);
}

TEST(LanguageDatabase, ANewDatabaseIsInEnglishAndEmpty) {
    Log log;
    std::string error;
    // An absent key and an explicit null read alike: both give an empty database and a log line,
    // not an error.
    for (const char* text : {"{}", R"({"data": null, "database": null})"}) {
        SCOPED_TRACE(text);
        // Without this the message logged for the first text would satisfy the check for the
        // second.
        log.Clear();
        const auto db = Read(text, log, error);
        ASSERT_TRUE(db) << error;
        EXPECT_EQ(db->sourceLanguage(), Languages::English);
        EXPECT_TRUE(db->GetList().empty());
        EXPECT_TRUE(log.Contains("data is Null"));
    }
    EXPECT_EQ(LanguageDatabase{}.sourceLanguage(), Languages::English);
}

// A file written by hand, or by an older tool, may count more (or fewer) entries than it holds.
TEST(LanguageDatabase, TheCounterIsClampedToTheEntriesAtLoad) {
    // Each pair is the stored counter, as JSON text, and the value read with two entries. The last
    // is the largest signed 64-bit number: narrowed to 32 bits before clamping it would become -1
    // and read as 0, not 2.
    const std::pair<const char*, int> cases[] = {
        {"-3", 0}, {"0", 0}, {"2", 2}, {"7", 2}, {"9223372036854775807", 2}};
    for (const auto& [stored, read] : cases) {
        SCOPED_TRACE(stored);
        Log log;
        std::string error;
        // The doubled braces are fmt's escapes for literal ones; only the single {} takes the
        // stored counter.
        const auto db =
            Read(fmt::format(R"({{"successfullDownloaded": {}, "data": [{{"word": "a"}}, {{"word": "b"}}],
                                            "database": []}})",
                             stored),
                 log, error);
        ASSERT_TRUE(db) << error;
        EXPECT_EQ(db->successfullDownloaded(), read);
        // The log must speak up exactly when the value was changed: "7" is read as 2 and reported,
        // "2" stays as it is and is not.
        EXPECT_EQ(log.Contains("outside the 2 entries"), std::to_string(read) != stored);
        // With both entries counted as translated nothing is pending, so the pointer is null just
        // for a counter of 2.
        EXPECT_EQ(db->NextPending() == nullptr, read == 2);
    }
}

TEST(LanguageDatabase, AFileThatIsNotADatabaseIsRefusedWithThePlaceOfTheFault) {
    // Each text is paired with a part of the expected error, mostly the path to the faulty value.
    // 18446744073709551615 is whole but beyond a signed 64-bit number, and gets the same refusal
    // as 1.5. The misspelt "words" is refused rather than ignored, and "french" fails because
    // language names are matched with their case.
    const std::pair<const char*, const char*> cases[] = {
        {"[1, 2", "is not JSON"},
        {"[]", ": must be an object"},
        {R"({"data": {}})", "data: must be a list"},
        {R"({"data": [{"word": 3}]})", "data[0].word: must be a text"},
        {R"({"data": [{"translatedTo": 1.5}]})", "data[0].translatedTo: must be a whole number"},
        {R"({"data": [{"translatedTo": 18446744073709551615}]})",
         "data[0].translatedTo: must be a whole number"},
        {R"({"data": [{"words": "a"}]})", "data[0].words: is not a field"},
        {R"({"sourceLanguage": "Klingon"})",
         "sourceLanguage: \"Klingon\" is not one of the sixteen languages"},
        {R"({"sourceLanguage": 3})", "sourceLanguage: must be a language's name"},
        {R"({"database": [{"word": "a", "wordTranslation": [{"meaning": "x"}]}]})",
         "database[0].wordTranslation[0]: names no country"},
        {R"({"database": [{"word": "a", "wordTranslation": [{"country": "french", "meaning": "x"}]}]})",
         "database[0].wordTranslation[0].country: \"french\" is not one"},
        {R"({"database": [{"word": "a", "wordTranslation": {}}]})",
         "database[0].wordTranslation: must be a list"},
        {R"({"successfullDownloaded": "2"})", "successfullDownloaded: must be a whole number"},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(text);
        // Log and error are fresh in each pass, so a message left from an earlier case cannot pass
        // for this one's.
        Log log;
        std::string error;
        EXPECT_FALSE(Read(text, log, error));
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

TEST(LanguageDatabase, LoadNamesTheFileAndSaveReplacesItWhole) {
    test::TempDirectory dir;
    const auto path = dir / "LanguageDatabase.json";
    Log log;
    std::string error;
    // Nothing has been written to the path yet, so Load must return no database and put the full
    // path in front of the reason.
    EXPECT_FALSE(LanguageDatabase::Load(path, log, error));
    EXPECT_NE(error.find(path.string() + ": cannot be read"), std::string::npos) << error;

    const LanguageDatabase db = Filled({"play"}, 1);
    ASSERT_TRUE(db.Save(path, error)) << error;
    // After a successful save no file with .tmp added to the name may stay beside the target.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    const auto loaded = LanguageDatabase::Load(path, log, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->Serialize(), db.Serialize());

    // Save does not create a missing folder; it returns false and explains why in `error`.
    EXPECT_FALSE(db.Save(dir / "missing" / "LanguageDatabase.json", error));
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
}

TEST(LanguageDatabase, KeysAreLowerCasedTheSameInEveryLocale) {
    // Lower casing works on whole characters of UTF-8 text and can change its length: the two
    // bytes of İ become three, an i and the combining dot U+0307. The last Σ of ΟΔΟΣ becomes the
    // word-final ς, which a letter-by-letter mapping to σ would miss. Arabic letters and digits
    // have no case and pass through unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"PLAY Now", "play now"},
        {"ÉQUIPE", "équipe"},
        {"ОГОНЬ", "огонь"},
        {"TITLE", "title"},              // no dotless i, whatever the machine's locale
        {"İstanbul", "i\u0307stanbul"},  // the dot is kept as a mark
        {"ΟΔΟΣ", "οδος"},
        {"العب 12", "العب 12"},
    };
    for (const auto& [text, lower] : cases) EXPECT_EQ(LanguageDatabase::LowerCase(text), lower) << text;
}

TEST(LanguageDatabase, AMeaningIsTheFirstTranslationOfTheFirstRecordAndEmptyIsMissing) {
    Log log;
    std::string error;
    // Holds two records for "play", two French translations in the first of them, an empty German
    // one, and a record whose word has a capital letter.
    const auto db = Read(R"({"database": [
        {"word": "play", "wordTranslation": [{"country": "French", "meaning": "Jouer"},
                                             {"country": "French", "meaning": "Lancer"},
                                             {"country": "German", "meaning": ""}]},
        {"word": "play", "wordTranslation": [{"country": "Dutch", "meaning": "Spelen"}]},
        {"word": "Settings", "wordTranslation": [{"country": "French", "meaning": "Réglages"}]}]})",
                         log, error);
    ASSERT_TRUE(db) << error;
    EXPECT_EQ(db->Meaning("PLAY", Languages::French), "Jouer");
    // The German translation exists but is empty, which counts as having none.
    EXPECT_EQ(db->Meaning("play", Languages::German), std::nullopt);
    // Dutch stands only in the second record for "play"; the first record decides alone and the
    // search does not go on.
    EXPECT_EQ(db->Meaning("play", Languages::Dutch), std::nullopt);
    // The text is lower-cased to "settings" but the record's word stays as the file spells it, so
    // a stored "Settings" cannot be matched, not even by the same spelling.
    EXPECT_EQ(db->Meaning("Settings", Languages::French), std::nullopt);
    EXPECT_EQ(db->Meaning("missing", Languages::French), std::nullopt);
}

// Lookups go through an index of the records' words: it follows every change of the records, a
// copy answers as the original does, and texts beyond the short ASCII ones are found as well.
TEST(LanguageDatabase, LookupsFollowTheRecordsAsTheyChange) {
    const std::string longText(80, 'q');
    LanguageDatabase db;
    // c_str() keeps the elements of the braced list to one type, const char*; with a std::string
    // among them the list's type could not be deduced. The bytes C3 A4 are ä in UTF-8, and C3 84
    // below is its capital.
    for (const std::string word : {"a", "b", "c", "\xC3\xA4rger", longText.c_str()}) {
        db.Add({0xFFFF, word});
        db.BeginWord(word);
        db.AppendTranslation(word, {Languages::French, "fr " + word});
    }
    EXPECT_EQ(db.Meaning("B", Languages::French), "fr b");
    EXPECT_EQ(db.Meaning("\xC3\x84RGER", Languages::French), "fr \xC3\xA4rger");
    EXPECT_EQ(db.Meaning(std::string(80, 'Q'), Languages::French), "fr " + longText);
    // Taken before any change, so the checks at the end can show that the copy shares neither
    // records nor index with `db`.
    const LanguageDatabase copy = db;

    Log log;
    // Dropping "a" moves the records behind it up one place: "c" goes from row 2 to row 1, and an
    // index left as it was would miss it.
    db.Remove(0, log);
    EXPECT_EQ(db.Meaning("a", Languages::French), std::nullopt);
    EXPECT_EQ(db.Meaning("c", Languages::French), "fr c");
    // Beginning a word that already has a record discards its translations, so "b" has no meaning
    // until one is appended again.
    db.BeginWord("b");
    EXPECT_EQ(db.Meaning("b", Languages::French), std::nullopt);
    db.AppendTranslation("b", {Languages::French, "fr b again"});
    EXPECT_EQ(db.Meaning("b", Languages::French), "fr b again");
    EXPECT_EQ(db.Meaning("c", Languages::French), "fr c");

    EXPECT_EQ(copy.Meaning("a", Languages::French), "fr a");
    EXPECT_EQ(copy.Meaning("b", Languages::French), "fr b");
}

// A handle finds exactly what the lookup by text finds, in every language: the same place in the
// records, so the first record and its first translation into a language decide, an empty meaning
// is none, and the text is matched in lower case.
TEST(LanguageDatabase, AHandleFindsWhatItsTextFindsInEveryLanguage) {
    Log log;
    std::string error;
    const auto db = Read(R"({"database": [
        {"word": "back", "wordTranslation": [{"country": "Arabic", "meaning": "رجوع"},
                                             {"country": "Urdu", "meaning": "واپس"}]},
        {"word": "play", "wordTranslation": [{"country": "French", "meaning": ""},
                                             {"country": "French", "meaning": "Jouer"},
                                             {"country": "German", "meaning": "Spielen"},
                                             {"country": "Urdu", "meaning": "کھیلیں"}]},
        {"word": "play", "wordTranslation": [{"country": "Dutch", "meaning": "Spelen"}]},
        {"word": "équipe", "wordTranslation": [{"country": "English", "meaning": "Team"}]},
        {"word": "Settings", "wordTranslation": [{"country": "French", "meaning": "Réglages"}]}]})",
                         log, error);
    ASSERT_TRUE(db) << error;
    // Covers other capitals, a stored capital that cannot match, an unknown text and the empty
    // one.
    for (const char* text : {"back", "PLAY", "play", "ÉQUIPE", "Settings", "settings", "missing", ""}) {
        SCOPED_TRACE(text);
        const TextHandle handle = db->Resolve(text);
        // Current means resolved against the records as they stand, not that the text was found:
        // the handle for "missing" is current too.
        EXPECT_TRUE(db->IsCurrent(handle));
        for (int language = 0; language < LanguageNames::kCount; ++language) {
            SCOPED_TRACE(language);
            const auto l = static_cast<Languages>(language);
            // These are pointers, so equality demands the very same string in the records, or null
            // from both, and not merely equal words.
            EXPECT_EQ(db->FindMeaning(handle, l), db->FindMeaning(text, l));
        }
    }
    EXPECT_EQ(*db->FindMeaning(db->Resolve("Play"), Languages::German), "Spielen");
    EXPECT_EQ(*db->FindMeaning(db->Resolve("Back"), Languages::Urdu), "واپس");

    // Neither a value outside the sixteen nor a handle never resolved reads beyond the table.
    EXPECT_EQ(db->FindMeaning(db->Resolve("back"), static_cast<Languages>(LanguageNames::kCount)), nullptr);
    EXPECT_EQ(db->FindMeaning(db->Resolve("back"), static_cast<Languages>(-1)), nullptr);
    EXPECT_FALSE(db->IsCurrent(TextHandle{}));
    EXPECT_EQ(db->FindMeaning(TextHandle{}, Languages::Arabic), nullptr);
}

// Once the records change, a handle resolved before finds nothing, whatever now sits in its row,
// and resolving its text again finds the meaning as it is now; an unknown text resolved again
// finds the record added for it. A copy answers its own handles, never the original's.
TEST(LanguageDatabase, AHandleFromBeforeAChangeOfTheRecordsFindsNothing) {
    // Three records, rows 0 to 2, each with one French meaning such as "fr b". The counter of
    // translated entries is left alone, as handles do not depend on it here.
    const auto filled = [] {
        LanguageDatabase db;
        for (const std::string word : {"a", "b", "c"}) {
            db.Add({0xFFFF, word});
            db.BeginWord(word);
            db.AppendTranslation(word, {Languages::French, "fr " + word});
        }
        return db;
    };
    Log log;
    struct Case {
        const char* change;
        std::function<void(LanguageDatabase&)> apply;
        const char* b;  // b's meaning once resolved again; null for none
    };
    // Each change must outdate every handle, even where b's French meaning stays the same:
    // removing "a" only moves "b" from row 1 to row 0, and appending German leaves the French
    // alone. Assigning a database with equal records counts as a change too, because a handle
    // belongs to one state of one database and not to its contents.
    const Case cases[] = {
        {"remove a record before it", [&](LanguageDatabase& db) { db.Remove(0, log); }, "fr b"},
        {"begin its word afresh", [](LanguageDatabase& db) { db.BeginWord("b"); }, nullptr},
        {"append a translation",
         [](LanguageDatabase& db) {
             db.AppendTranslation("b", {Languages::German, "de b"});
         },
         "fr b"},
        {"add a record for the unknown text",
         [](LanguageDatabase& db) {
             db.BeginWord("d");
             db.AppendTranslation("d", {Languages::French, "fr d"});
         },
         "fr b"},
        {"be replaced by a database of the same records", [&](LanguageDatabase& db) { db = filled(); },
         "fr b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        LanguageDatabase db = filled();
        const TextHandle b = db.Resolve("b");
        // "d" has no record yet. Its handle must go out of date like the others, or a record added
        // later for "d" would stay hidden behind the old answer.
        const TextHandle d = db.Resolve("d");
        ASSERT_EQ(*db.FindMeaning(b, Languages::French), "fr b");
        ASSERT_EQ(db.FindMeaning(d, Languages::French), nullptr);
        c.apply(db);
        EXPECT_FALSE(db.IsCurrent(b));
        EXPECT_FALSE(db.IsCurrent(d));
        EXPECT_EQ(db.FindMeaning(b, Languages::French), nullptr);
        EXPECT_EQ(db.FindMeaning(d, Languages::French), nullptr);
        const std::string* again = db.FindMeaning(db.Resolve("b"), Languages::French);
        // Both sides become optional strings so that null can be compared with null and text with
        // text; building a std::string from a null `b` would be undefined.
        EXPECT_EQ(again ? std::optional<std::string>(*again) : std::nullopt,
                  c.b ? std::optional<std::string>(c.b) : std::nullopt);
        // Both give null except after the change that adds a record for "d", where both must point
        // at its "fr d".
        EXPECT_EQ(db.FindMeaning(db.Resolve("d"), Languages::French), db.FindMeaning("d", Languages::French));
    }

    LanguageDatabase original = filled();
    const TextHandle c = original.Resolve("c");
    const LanguageDatabase copy = original;
    // The copy has the same records in the same rows, yet a handle from the original finds nothing
    // in it until the text is resolved against the copy.
    EXPECT_EQ(copy.FindMeaning(c, Languages::French), nullptr);
    EXPECT_EQ(*copy.FindMeaning(copy.Resolve("c"), Languages::French), "fr c");
    // A move takes the records' storage and the handles with it.
    const LanguageDatabase moved = std::move(original);
    EXPECT_EQ(*moved.FindMeaning(c, Languages::French), "fr c");
}

TEST(LanguageDatabase, AddReplacesTheWordAndKeepsTheCounterOnTheTranslatedFront) {
    struct Case {
        const char* added;
        std::vector<std::string> words;
        int counter;
    };
    // Starts from a, b, c, d with a and b translated. Adding "a" takes it out of the front and
    // puts it at the end as pending, so the counter falls from 2 to 1 and covers just "b". "A"
    // joins as a new entry, since entries are compared with their case, unlike lookups.
    const Case cases[] = {
        {"a", {"b", "c", "d", "a"}, 1},  // a translated entry leaves the front
        {"c", {"a", "b", "d", "c"}, 2},  // a pending one does not
        {"e", {"a", "b", "c", "d", "e"}, 2},
        {"A", {"a", "b", "c", "d", "A"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.added);
        LanguageDatabase db = Filled({"a", "b", "c", "d"}, 2);
        db.Add({1, c.added});
        EXPECT_EQ(Words(db), c.words);
        EXPECT_EQ(db.successfullDownloaded(), c.counter);
        // The counter is also the index of the next pending entry: after adding "a" it is 1, and
        // the words b, c, d, a give "c".
        EXPECT_EQ(db.NextPending()->word, c.words[static_cast<std::size_t>(c.counter)]);
    }
}

TEST(LanguageDatabase, RemoveDropsTheEntryAndItsRecordAndKeepsTheCounterWithin) {
    struct Case {
        int index;
        std::vector<std::string> words;
        std::size_t records;
        int counter;
    };
    // Starts from a, b, c with a and b translated, so two records. Removing index 0 takes one
    // record and one from the counter; indices 5 and -1 lie outside the list and change nothing.
    const Case cases[] = {
        {0, {"b", "c"}, 1, 1},
        {2, {"a", "b"}, 2, 2},  // a pending entry has no record
        {5, {"a", "b", "c"}, 2, 2},
        {-1, {"a", "b", "c"}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        LanguageDatabase db = Filled({"a", "b", "c"}, 2);
        Log log;
        db.Remove(c.index, log);
        EXPECT_EQ(Words(db), c.words);
        EXPECT_EQ(db.GetDB().size(), c.records);
        EXPECT_EQ(db.successfullDownloaded(), c.counter);
        // The index is logged in each case, whether the entry was removed or the index was out of
        // range.
        EXPECT_TRUE(log.Contains(std::to_string(c.index)));
    }
}

TEST(LanguageDatabase, RemovingOneOfTwoEntriesStartsTheOtherAfresh) {
    LanguageDatabase db = Filled({"a", "b"}, 2);
    Log log;
    // Going from two entries to one clears more than the removed entry: the record of "b" goes too
    // and the counter drops from 2 to 0, so "b" is pending again. Going from three to two, as
    // above, keeps the other record.
    db.Remove(0, log);
    EXPECT_EQ(Words(db), std::vector<std::string>{"b"});
    EXPECT_TRUE(db.GetDB().empty());
    EXPECT_EQ(db.successfullDownloaded(), 0);
    EXPECT_EQ(db.NextPending()->word, "b");
}

// More records than translated entries (a file from an interrupted fill): removing still never
// takes the counter below zero.
TEST(LanguageDatabase, RemoveNeverTakesTheCounterBelowZero) {
    Log log;
    std::string error;
    auto db = Read(R"({"successfullDownloaded": 0, "data": [{"word": "a"}, {"word": "b"}, {"word": "c"}],
                      "database": [{"word": "a"}, {"word": "b"}]})",
                   log, error);
    ASSERT_TRUE(db) << error;
    // "b" has a record although the counter is 0, so the records fall from two to one while the
    // counter stays where it is.
    db->Remove(1, log);
    EXPECT_EQ(db->successfullDownloaded(), 0);
    EXPECT_EQ(db->GetDB().size(), 1u);
}

}  // namespace
}  // namespace overmatch
