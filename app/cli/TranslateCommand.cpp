/*
 * Carries out the five `translate` actions on one language database file. RunTranslate settles the
 * file's path and the log, then hands over to one function per action; all but New load the file
 * first, and those that change it save it before they print their single answer, as text or JSON.
 * Entries are translated in list order, so the count of translated ones splits the list into a
 * finished front and a pending rest. Run fills that rest by stepping a small world of its own
 * until its Translate component is no longer busy.
 */
#include "cli/TranslateCommand.h"

#include "cli/HostLog.h"
#include "cli/HostPaths.h"
#include "localization/LanguageDatabase.h"
#include "localization/LanguageNames.h"
#include "localization/ProgressBarController.h"
#include "localization/Translate.h"
#include "localization/TranslationEndpoint.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/services/WebClient.h"
#include "terminal/PrintAnswer.h"
#include "terminal/TerminalText.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace overmatch {
namespace {

// One bit for each language, bit i standing for the language with value i; with 16 languages this
// is 65535. The 64-bit one gives the shift the same type as the masks stored in the entries.
constexpr std::int64_t kAllLanguages = (std::int64_t{1} << LanguageNames::kCount) - 1;

std::string Quoted(const std::filesystem::path& path) { return QuoteForTerminal(path.string()); }

// A path given with --db is taken as it is, even if no file is there yet, which New relies on. An
// empty result means the reason has been printed already, so the caller only has to return.
std::optional<std::filesystem::path> DatabasePath(const HostOptions& host, const TranslateOptions& options,
                                                  std::ostream& err) {
    if (options.db) return *options.db;
    std::string error;
    auto content = ContentPath(host.content, error);
    if (!content) {
        err << "overmatch: " << error << " (or name the database with --db)\n";
        return std::nullopt;
    }
    return LanguageDatabase::PathIn(*content);
}

// A language by its name ("French", any case) or its code ("fr", "zh-CN", "zh_CN").
std::optional<Languages> LanguageByWord(std::string word) {
    // The cast to unsigned char matters: tolower is undefined for the negative values a plain char
    // can hold in non-ASCII text.
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    // Only the typed word has its hyphens replaced, so "zh-CN" becomes "zh_cn" and meets the
    // lower-cased code "zh_CN".
    std::replace(word.begin(), word.end(), '-', '_');
    for (int i = 0; i < LanguageNames::kCount; ++i) {
        // One index is cast to both enums, so Languages and LanguageCodes must keep the same order
        // and run from 0 to kCount - 1.
        std::string name(LanguageNames::Name(static_cast<Languages>(i)));
        std::string code(LanguageNames::Code(static_cast<LanguageCodes>(i)));
        for (std::string* s : {&name, &code})
            std::transform(s->begin(), s->end(), s->begin(), [](unsigned char c) { return std::tolower(c); });
        if (word == name || word == code) return static_cast<Languages>(i);
    }
    return std::nullopt;
}

// Lists the codes of the set bits, lowest first: a mask of 5 (binary 101) gives those of languages
// 0 and 2. Bits from kCount up are ignored, and a mask of 0 gives an empty array rather than null.
nlohmann::json TargetCodes(std::int64_t translatedTo) {
    auto codes = nlohmann::json::array();
    for (int i = 0; i < LanguageNames::kCount; ++i)
        if (((translatedTo >> i) & 1) != 0)
            codes.push_back(LanguageNames::TargetCode(static_cast<LanguageCodes>(i)));
    return codes;
}

// The fields common to every action's JSON answer; the caller adds its own keys to the returned
// object. It must be built after the change, as the counts are read here and not updated later.
nlohmann::json Summary(const std::filesystem::path& path, const LanguageDatabase& db) {
    return {{"database", path.string()},
            {"sourceLanguage", LanguageNames::Name(db.sourceLanguage())},
            {"entries", db.GetList().size()},
            {"translated", db.successfullDownloaded()}};
}

// Three entries with one done read "3 entries, 1 translated"; a single one reads "1 entry, 0
// translated".
std::string Counts(const LanguageDatabase& db) {
    return fmt::format("{} entr{}, {} translated", db.GetList().size(),
                       db.GetList().size() == 1 ? "y" : "ies", db.successfullDownloaded());
}

// Loads the database the command works on; a file that does not read is reported and left alone.
std::optional<LanguageDatabase> LoadOrReport(const std::filesystem::path& path, Log& log, std::ostream& err) {
    std::string error;
    auto db = LanguageDatabase::Load(path, log, error);
    if (db) return db;
    std::error_code ec;
    // The status is that of the path itself, not of a link's target. A dangling link therefore
    // gets the load error and not the advice to run `translate new`, which would refuse that path.
    if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found)
        err << "overmatch: translate: there is no language database " << Quoted(path)
            << "; `overmatch translate new` creates one\n";
    else
        err << "overmatch: translate: " << EscapeForTerminal(error) << "; the file is left as it is\n";
    return db;
}

// On false the reason has been printed and the change exists only in memory, so callers stop with
// a failure before they print an answer.
bool SaveOrReport(const LanguageDatabase& db, const std::filesystem::path& path, std::ostream& err) {
    std::string error;
    if (db.Save(path, error)) return true;
    err << "overmatch: translate: " << EscapeForTerminal(error) << '\n';
    return false;
}

int New(const HostOptions& host, const std::filesystem::path& path, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    // Only a definite "not found" lets the file be created. A dangling link counts as present,
    // since the link itself is there.
    if (std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found) {
        err << "overmatch: translate new: " << Quoted(path) << " already exists; it is not replaced\n";
        return kExitFailure;
    }
    // A failure to create the directory is not reported here, because the save that follows then
    // fails and names the problem. A bare file name has no parent to create.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    const LanguageDatabase db;
    if (!SaveOrReport(db, path, err)) return kExitFailure;
    PrintAnswer(
        out, host.json,
        Answer{"translate new",
               fmt::format("created the language database {} (source language English)\n", Quoted(path)),
               Summary(path, db)});
    return kExitOk;
}

int Add(const HostOptions& host, const TranslateOptions& options, const std::filesystem::path& path, Log& log,
        std::ostream& out, std::ostream& err) {
    // Without named languages the entry asks for all of them; otherwise the mask starts empty and
    // the loop sets one bit per word. Naming a language twice, as "French" and "fr", sets the same
    // bit again and changes nothing.
    std::int64_t translatedTo = options.languages.empty() ? kAllLanguages : 0;
    // The words are checked before the database is loaded, so a mistyped language ends as a usage
    // error with the file neither read nor written.
    for (const std::string& word : options.languages) {
        const auto language = LanguageByWord(word);
        if (!language) {
            err << "overmatch: translate add: " << QuoteForTerminal(word)
                << " is not one of the sixteen languages (a name such as French or a code such as fr)\n";
            return kExitUsage;
        }
        translatedTo |= std::int64_t{1} << static_cast<int>(*language);
    }
    auto db = LoadOrReport(path, log, err);
    if (!db) return kExitFailure;
    // This only warns: the entry is still added exactly as typed.
    if (LanguageDatabase::LowerCase(options.word) != options.word) {
        err << "overmatch: translate add: warning: " << QuoteForTerminal(options.word)
            << " is not in lower case; the game looks texts up in lower case and will never find it\n";
    }
    db->Add({translatedTo, options.word});
    if (!SaveOrReport(*db, path, err)) return kExitFailure;
    auto json = Summary(path, *db);
    json["word"] = options.word;
    // The text below takes its number of languages from this array, so both forms of the answer
    // agree.
    json["languages"] = TargetCodes(translatedTo);
    PrintAnswer(
        out, host.json,
        Answer{"translate add",
               fmt::format("added {} for {} language{}: {}\n", QuoteForTerminal(options.word),
                           json["languages"].size(), json["languages"].size() == 1 ? "" : "s", Counts(*db)),
               json});
    return kExitOk;
}

int Remove(const HostOptions& host, int index, const std::filesystem::path& path, Log& log, std::ostream& out,
           std::ostream& err) {
    auto db = LoadOrReport(path, log, err);
    if (!db) return kExitFailure;
    // Valid indexes run from 0 to the size minus 1, so an empty database refuses every index.
    if (index < 0 || static_cast<std::size_t>(index) >= db->GetList().size()) {
        err << fmt::format("overmatch: translate remove: there is no entry {}; the database holds {}\n",
                           index, db->GetList().size());
        return kExitFailure;
    }
    // The word is copied before the removal, because afterwards the entry at this index is gone or
    // is another one, and the answer still has to name it.
    const std::string word = db->GetList()[static_cast<std::size_t>(index)].word;
    db->Remove(index, log);
    if (!SaveOrReport(*db, path, err)) return kExitFailure;
    auto json = Summary(path, *db);
    json["removed"] = word;
    PrintAnswer(
        out, host.json,
        Answer{"translate remove",
               fmt::format("removed entry {} ({}): {}\n", index, QuoteForTerminal(word), Counts(*db)), json});
    return kExitOk;
}

// Builds the JSON and the text in one pass over the list, so both show the same entries in the
// same order. Nothing is saved.
int List(const HostOptions& host, const std::filesystem::path& path, Log& log, std::ostream& out,
         std::ostream& err) {
    auto db = LoadOrReport(path, log, err);
    if (!db) return kExitFailure;
    auto json = Summary(path, *db);
    // `entries` refers to the array inside `json`, so what the loop appends is already part of the
    // answer.
    auto& entries = json["data"] = nlohmann::json::array();
    std::string text = fmt::format("{} (source language {}): {}\n", Quoted(path),
                                   LanguageNames::Name(db->sourceLanguage()), Counts(*db));
    for (std::size_t i = 0; i < db->GetList().size(); ++i) {
        const LanguageData& d = db->GetList()[i];
        // Translated entries form the front of the list: with a count of 1, only index 0 is
        // translated and every later one is pending.
        const bool translated = static_cast<int>(i) < db->successfullDownloaded();
        // A word without stored translations gives a null pointer here and is listed with 0
        // meanings.
        const Word* word = db->FindWord(d.word);
        const std::size_t meanings = word ? word->wordTranslation.size() : 0;
        const auto targets = TargetCodes(d.translatedTo);
        entries.push_back({{"index", i},
                           {"word", d.word},
                           {"languages", targets},
                           {"translated", translated},
                           {"meanings", meanings}});
        std::string languages = "no languages";
        // The mask drops bits beyond the known languages before the comparison, so such bits
        // cannot keep a full entry from being shown as "all 16 languages".
        if ((d.translatedTo & kAllLanguages) == kAllLanguages)
            languages = "all 16 languages";
        else if (!targets.empty())
            languages = fmt::format("{}", fmt::join(targets.get<std::vector<std::string>>(), " "));
        text += fmt::format("{:>4}  {}  {}  {}, {} meanings\n", i, QuoteForTerminal(d.word),
                            translated ? "translated" : "pending", languages, meanings);
    }
    PrintAnswer(out, host.json, Answer{"translate list", text, json});
    return kExitOk;
}

// The state line of a fill: "[#######-------------] 33.33334% 1/3 settings".
std::string ProgressLine(const std::string& percent, float fill, const LanguageDatabase& db,
                         const std::string& word) {
    constexpr int kWidth = 20;
    // Part of a cell is dropped: a fill of 0.5 gives 10 marks and 0.99 gives 19. The clamp keeps
    // both lengths between 0 and 20; a negative one would turn into a huge string size.
    const int done = std::clamp(static_cast<int>(fill * kWidth), 0, kWidth);
    return fmt::format("[{}{}] {} {}/{} {}", std::string(static_cast<std::size_t>(done), '#'),
                       std::string(static_cast<std::size_t>(kWidth - done), '-'), percent,
                       db.successfullDownloaded(), db.GetList().size(), EscapeForTerminal(word));
}

// Fills the pending entries through the endpoint. The address is settled before the world is built
// or the file loaded, so a missing or refused one costs nothing but a usage error.
int Run(const HostOptions& host, const TranslateOptions& options, const std::filesystem::path& path,
        const std::shared_ptr<spdlog::logger>& logger, bool outIsTerminal, TerminalStream& out,
        std::ostream& err) {
    std::optional<std::string> address = options.endpoint;
    if (!address) {
        // The environment is asked only when the option is absent, and getenv gives null for an
        // unset variable. A variable set to nothing still counts as an address and goes on to the
        // check below.
        if (const char* fromEnvironment = std::getenv("OVERMATCH_TRANSLATION_ENDPOINT"))
            address = fromEnvironment;
    }
    if (!address) {
        err << "overmatch: translate run needs the endpoint's address: --endpoint URL or "
               "OVERMATCH_TRANSLATION_ENDPOINT\n";
        return kExitUsage;
    }
    std::string refusal;
    if (!TranslationEndpoint::FromBase(*address, refusal)) {
        err << "overmatch: translate run: " << EscapeForTerminal(refusal) << '\n';
        return kExitUsage;
    }
    World world(host.seed);
    // The world has a log of its own, so it needs the logger again to write to the same place as
    // the other actions.
    world.log().SetOutput(logger);
    auto loaded = LoadOrReport(path, world.log(), err);
    if (!loaded) return kExitFailure;
    // The database is shared with the Translate component, so the saves, progress lines and
    // summary below see each entry as soon as it is filled.
    auto db = std::make_shared<LanguageDatabase>(std::move(*loaded));

    GameObject& tool = world.CreateObject("Translation");
    auto& bar = tool.AddComponent<ProgressBarController>();
    // The image and the text serve as holders of the bar's state: the fill and the percentage are
    // read back from them to draw the terminal line.
    bar.progressbar = &world.CreateObject("Bar", &tool).AddComponent<Image>();
    bar.progressValue = &world.CreateObject("Percent", &tool).AddComponent<Text>();
    auto& translate = tool.AddComponent<Translate>();
    translate.db = db;
    translate._controller = &bar;
    translate.endpoint = *address;
    WebClient& client = WebClient::In(world);
    // The first limit is capped at 10 seconds and never exceeds the whole timeout: 30 gives {10,
    // 30} and 5 gives {5, 5}.
    client.settings = {std::min(10.0, options.timeoutSeconds), options.timeoutSeconds};
    // Sets the bar from what the file already holds, so a run that continues an earlier one does
    // not begin at zero.
    bar.ValueChange(static_cast<int>(db->GetDB().size()), static_cast<int>(db->GetList().size()));

    // The bar redraws its own line, which only a terminal can show, and JSON output must hold
    // nothing but the answer. Without either, each finished entry gets a plain line.
    const bool showBar = outIsTerminal && !host.json;
    std::vector<std::string> saveErrors;
    // An entry that asked for nothing is saved with the next one that did (or at the end): writing
    // the whole file for each of a long run of them would make the run quadratic, and losing
    // them to an interruption or a failure only means counting them again.
    bool unsaved = false;
    // A failed save does not stop the run: its error is kept and printed after the loop, where it
    // cannot break the bar. `unsaved` is cleared even then, since the failure is already recorded
    // and the next save writes the whole database again.
    const auto save = [&](const LanguageDatabase& filled) {
        std::string error;
        if (!filled.Save(path, error)) saveErrors.push_back(error);
        unsaved = false;
    };
    // Runs once an entry has been counted, so the finished one is at the count minus 1: a count of
    // 1 means index 0. The lambda refers to locals of this function and must not be called after
    // it returns.
    db->onEntryTranslated = [&](const LanguageDatabase& filled) {
        const LanguageData& entry =
            filled.GetList()[static_cast<std::size_t>(filled.successfullDownloaded() - 1)];
        if ((entry.translatedTo & kAllLanguages) == 0)
            unsaved = true;
        else
            save(filled);
        if (host.json || showBar) return;
        out << fmt::format("{} {}/{} {}\n", bar.progressValue->text, filled.successfullDownloaded(),
                           filled.GetList().size(), EscapeForTerminal(entry.word));
        out.flush();
    };

    // This only starts the work; the requests advance in the frames stepped by the loop below,
    // until isBusy turns false.
    db->Translate(world, [&] { bar.ProgressComplete(); });
    std::string shown;
    while (translate.isBusy()) {
        if (showBar) {
            const std::string line = ProgressLine(bar.progressValue->text, bar.progressbar->fillAmount(), *db,
                                                  translate.currentWord());
            // The line is drawn again only when its text changed, so idle frames do not make the
            // terminal flicker.
            if (line != shown) {
                out.ClearLine();
                out << line;
                out.flush();
                shown = line;
            }
        }
        // Waiting before each step keeps the loop from spinning while a request is on its way.
        client.WaitForActivity(0.1);
        world.Step();
    }
    // After a failure the database holds the failed word's first answers, which are not kept.
    if (unsaved && !translate.failure) save(*db);
    // Both conditions are needed: the run is complete only if no entry is pending and no failure
    // stopped it.
    const bool complete = db->NextPending() == nullptr && !translate.failure;
    if (complete) bar.ProgressComplete();
    if (showBar) {
        // The last state is drawn with a line break, so that the messages below start on a line of
        // their own.
        out.ClearLine();
        out << ProgressLine(bar.progressValue->text, bar.progressbar->fillAmount(), *db, "") << '\n';
    }

    // The failure that ended the run is listed first, before the words that merely got empty
    // answers.
    std::vector<Translate::Miss> misses = translate.emptyAnswers;
    if (translate.failure) misses.insert(misses.begin(), *translate.failure);
    auto json = Summary(path, *db);
    auto& failures = json["untranslated"] = nlohmann::json::array();
    for (const Translate::Miss& miss : misses) {
        failures.push_back({{"word", miss.word}, {"target", miss.target}, {"reason", miss.reason}});
        err << "overmatch: translate: " << QuoteForTerminal(miss.word)
            << (miss.target.empty() ? "" : " into " + miss.target) << ": " << EscapeForTerminal(miss.reason)
            << '\n';
    }
    for (const std::string& error : saveErrors)
        err << "overmatch: translate: " << EscapeForTerminal(error) << '\n';
    // The subtraction is unsigned and relies on the count never exceeding the list's size; 3
    // entries with 1 translated leave 2.
    const std::size_t remaining =
        db->GetList().size() - static_cast<std::size_t>(db->successfullDownloaded());
    json["remaining"] = remaining;
    if (remaining > 0)
        err << fmt::format("overmatch: translate: {} of {} entries remain untranslated\n", remaining,
                           db->GetList().size());
    PrintAnswer(out, host.json,
                Answer{"translate run", fmt::format("{}: {}\n", Quoted(path), Counts(*db)), json});
    // Success needs every entry translated, no word missed and no save failed. One failed save is
    // enough for a failure code, even if a later one got through.
    return misses.empty() && saveErrors.empty() && remaining == 0 ? kExitOk : kExitFailure;
}

}  // namespace

int RunTranslate(const HostOptions& host, const TranslateOptions& options, bool outIsTerminal,
                 TerminalStream& out, std::ostream& err) {
    const auto path = DatabasePath(host, options, err);
    if (!path) return kExitUsage;
    std::string problem;
    std::shared_ptr<spdlog::logger> logger;
    std::string profileError;
    // The log file is optional: without a profile path the logger stays null, nothing is printed
    // about it and the action still runs.
    if (const auto profile = ProfilePath(host.profile, profileError))
        logger = MakeHostLogger(BesideProfile(*profile, "overmatch.log"), host.verbose, problem);
    if (!problem.empty()) err << "overmatch: warning: " << EscapeForTerminal(problem) << '\n';
    // This log serves Add, Remove and List; Run is given the logger itself for its world's log.
    Log log;
    log.SetOutput(logger);
    switch (options.action) {
        case TranslateOptions::Action::New:
            return New(host, *path, out, err);
        case TranslateOptions::Action::Add:
            return Add(host, options, *path, log, out, err);
        case TranslateOptions::Action::Remove:
            return Remove(host, options.index, *path, log, out, err);
        case TranslateOptions::Action::List:
            return List(host, *path, log, out, err);
        case TranslateOptions::Action::Run:
            return Run(host, options, *path, logger, outIsTerminal, out, err);
    }
    // Reached only if `action` holds a value outside the enum.
    return kExitUsage;
}

}  // namespace overmatch
