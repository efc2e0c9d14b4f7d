/*
 * Reads the translation records from JSON and writes them back, answers lookups over them and
 * drives the filling of pending entries. A lookup lowers the text, finds the first record of that
 * word through a hash index and, for handles, reads a table of pointers into the records. Index
 * and table are built on first use, so even a const lookup writes to them, and whatever changes
 * database_ has to drop them through ForgetIndex or ForgetMeanings. Translation runs as a chain:
 * Translate starts an empty record and sends the request, AppendTranslation stores answers, and
 * OnTranslated moves the counter and begins the next entry.
 */
#include "localization/LanguageDatabase.h"

#include "localization/LanguageNames.h"
#include "localization/Translate.h"
#include "platform/engine/content/ContentFile.h"
#include "platform/engine/core/World.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <utility>

namespace overmatch {

namespace {

using Json = nlohmann::json;

// The reader's complaint, with the place in the file where it arose.
struct Refusal {
    std::string text;
};

// Leaves the parsing helpers from any depth; the catch in Parse turns the Refusal into its error
// text. Refusal does not derive from std::exception, so the helpers belong inside that try.
[[noreturn]] void Refuse(const std::string& where, std::string_view what) {
    throw Refusal{fmt::format("{}: {}", where, what)};
}

// A misspelt field refuses the whole file instead of being dropped unnoticed. An empty where
// stands for the top level, so its fields are named without a leading dot; "wrod" in data[3] is
// reported as data[3].wrod.
void OnlyFields(const Json& object, const std::string& where, std::initializer_list<std::string_view> known) {
    if (!object.is_object()) Refuse(where, "must be an object");
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end())
            Refuse(where.empty() ? key : fmt::format("{}.{}", where, key),
                   "is not a field of the language database");
    }
}

// An absent field reads as empty, but one that is present with another type, null included, is
// refused.
std::string TextField(const Json& object, std::string_view key, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end()) return {};
    if (!found->is_string()) Refuse(fmt::format("{}.{}", where, key), "must be a text");
    return found->get<std::string>();
}

// The fallback serves only an absent field; a present but unknown name is refused rather than
// replaced.
Languages Language(const Json& object, std::string_view key, const std::string& where, Languages fallback) {
    const auto found = object.find(key);
    if (found == object.end()) return fallback;
    const std::string place = where.empty() ? std::string(key) : fmt::format("{}.{}", where, key);
    if (!found->is_string()) Refuse(place, "must be a language's name (\"Arabic\" ... \"Urdu\")");
    const auto language = LanguageNames::FromName(found->get_ref<const std::string&>());
    if (!language)
        Refuse(place, fmt::format("\"{}\" is not one of the sixteen languages", found->get<std::string>()));
    return *language;
}

std::int64_t Integer(const Json& value, const std::string& where) {
    // The parser keeps non-negative numbers as unsigned, and 9223372036854775808 would turn
    // negative in the conversion, so it is refused here. A number with a fraction or exponent,
    // such as 1.0, counts as floating point and is refused too.
    if (value.is_number_integer() && !(value.is_number_unsigned() &&
                                       value.get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max()))
        return value.get<std::int64_t>();
    Refuse(where, "must be a whole number that fits in 64 bits");
}

// Null for an absent list and for a JSON null alike. The pointer leads into top, so it holds only
// as long as top does.
const Json* List(const Json& top, std::string_view key) {
    const auto found = top.find(key);
    if (found == top.end() || found->is_null()) return nullptr;
    if (!found->is_array()) Refuse(std::string(key), "must be a list");
    return &*found;
}

}  // namespace

std::filesystem::path LanguageDatabase::PathIn(const std::filesystem::path& contentDirectory) {
    return contentDirectory / fmt::format("{}.json", kResourceName);
}

std::optional<LanguageDatabase> LanguageDatabase::Parse(std::string_view text, Log& log, std::string& error) {
    // The last argument turns exceptions off: broken JSON comes back as a discarded value, which
    // the next check catches.
    const Json top = Json::parse(text.begin(), text.end(), nullptr, false);
    if (top.is_discarded()) {
        error = "is not JSON";
        return std::nullopt;
    }
    LanguageDatabase db;
    try {
        OnlyFields(top, "", {"sourceLanguage", "successfullDownloaded", "data", "database"});
        db.sourceLanguage_ = Language(top, "sourceLanguage", "", Languages::English);
        const Json* data = List(top, "data");
        const Json* database = List(top, "database");
        if (data == nullptr || database == nullptr) log.Info("data is Null");
        for (std::size_t i = 0; data != nullptr && i < data->size(); ++i) {
            const std::string where = fmt::format("data[{}]", i);
            const Json& entry = (*data)[i];
            OnlyFields(entry, where, {"translatedTo", "word"});
            LanguageData d;
            // An entry without this field keeps 0 and so asks for no language.
            if (const auto bits = entry.find("translatedTo"); bits != entry.end())
                d.translatedTo = Integer(*bits, where + ".translatedTo");
            d.word = TextField(entry, "word", where);
            db.data_.push_back(std::move(d));
        }
        for (std::size_t i = 0; database != nullptr && i < database->size(); ++i) {
            const std::string where = fmt::format("database[{}]", i);
            const Json& record = (*database)[i];
            OnlyFields(record, where, {"word", "wordTranslation"});
            Word w;
            w.word = TextField(record, "word", where);
            if (const auto found = record.find("wordTranslation"); found != record.end()) {
                if (!found->is_array()) Refuse(where + ".wordTranslation", "must be a list");
                for (std::size_t t = 0; t < found->size(); ++t) {
                    const std::string at = fmt::format("{}.wordTranslation[{}]", where, t);
                    const Json& translation = (*found)[t];
                    OnlyFields(translation, at, {"country", "meaning"});
                    // Checked before Language is called, which would otherwise quietly file the
                    // meaning under its Arabic fallback.
                    if (!translation.contains("country")) Refuse(at, "names no country");
                    w.wordTranslation.push_back({Language(translation, "country", at, Languages::Arabic),
                                                 TextField(translation, "meaning", at)});
                }
            }
            db.database_.push_back(std::move(w));
        }
        // Read after the lists because its bound is the number of entries: with 10 entries, 12
        // reads as 10 and -3 as 0. Clamping in 64 bits comes before the narrowing to int, so a
        // huge value cannot wrap.
        if (const auto counter = top.find("successfullDownloaded"); counter != top.end()) {
            const std::int64_t stored = Integer(*counter, "successfullDownloaded");
            const auto bound = static_cast<std::int64_t>(db.data_.size());
            const std::int64_t clamped = std::clamp<std::int64_t>(stored, 0, bound);
            if (clamped != stored)
                log.Warning(
                    "language database: successfullDownloaded {} is outside the {} entries; read as {}",
                    stored, bound, clamped);
            db.successfullDownloaded_ = static_cast<int>(clamped);
        }
    } catch (const Refusal& refusal) {
        error = refusal.text;
        return std::nullopt;
    }
    return db;
}

std::optional<LanguageDatabase> LanguageDatabase::Load(const std::filesystem::path& path, Log& log,
                                                       std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: cannot be read: {}", path.string(), std::strerror(errno));
        return std::nullopt;
    }
    std::string text;
    if (!ContentFile::ReadAll(in, text)) {
        error = fmt::format("{}: {}", path.string(), ContentFile::TooLarge());
        return std::nullopt;
    }
    // A read that fails midway leaves a cut text; without this check it would be reported as bad
    // JSON instead of a read failure.
    if (in.bad()) {
        error = fmt::format("{}: cannot be read", path.string());
        return std::nullopt;
    }
    auto db = Parse(text, log, error);
    if (!db) error = fmt::format("{}: {}", path.string(), error);
    return db;
}

std::string LanguageDatabase::Serialize() const {
    nlohmann::ordered_json top;
    top["sourceLanguage"] = LanguageNames::Name(sourceLanguage_);
    top["successfullDownloaded"] = successfullDownloaded_;
    // ordered_json keeps its members in a vector, so adding "database" below may move this array.
    // The data reference must not be used after that.
    auto& data = top["data"] = nlohmann::ordered_json::array();
    for (const LanguageData& d : data_) data.push_back({{"word", d.word}, {"translatedTo", d.translatedTo}});
    auto& database = top["database"] = nlohmann::ordered_json::array();
    for (const Word& w : database_) {
        auto translations = nlohmann::ordered_json::array();
        for (const WordTranslation& t : w.wordTranslation)
            translations.push_back({{"country", LanguageNames::Name(t.country)}, {"meaning", t.meaning}});
        database.push_back({{"word", w.word}, {"wordTranslation", std::move(translations)}});
    }
    return top.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

bool LanguageDatabase::Save(const std::filesystem::path& path, std::string& error) const {
    const std::string text = Serialize();
    const std::filesystem::path temporary = path.string() + ".tmp";
    // O_TRUNC empties a temporary file left behind by an interrupted save. The mode 0644, less the
    // umask, stands when there is no old file to copy permissions from.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = fmt::format("{}: cannot be written: {}", temporary.string(), std::strerror(errno));
        return false;
    }
    // The new file takes the old one's place, so it keeps its permissions (a private one stays so).
    struct stat old {};
    // The mask drops the file type bits of st_mode and keeps the permission, setuid, setgid and
    // sticky bits.
    if (::stat(path.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
    std::size_t written = 0;
    while (written < text.size()) {
        // One write may take only part of the text, so each round continues from the bytes already
        // written.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // Ends the loop on an error and also on 0 bytes, which could otherwise repeat forever;
        // written then falls short and the save counts as failed.
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    // The rename must never put a file in place whose bytes are not yet on the disk.
    const bool complete = written == text.size() && ::fsync(fd) == 0;
    // Kept now because close may overwrite errno before the message is made.
    const int writeErrno = errno;
    ::close(fd);
    if (!complete || ::rename(temporary.c_str(), path.c_str()) != 0) {
        // After a complete write the failure is the rename's, still in errno; otherwise it is the
        // one saved before close. The message is built before unlink can change errno.
        error = fmt::format("{}: cannot be written: {}", path.string(),
                            std::strerror(complete ? errno : writeErrno));
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

std::string LanguageDatabase::LowerCase(std::string_view text) {
    // Pure ASCII needs no ICU: shifting A to Z gives the same result as the root locale does.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string lower(text);
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return lower;
    }
    // ICU takes a 32-bit length, so a longer text is cut at INT32_MAX bytes instead of overflowing
    // it.
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(
        text.data(), static_cast<std::int32_t>(std::min<std::size_t>(text.size(), INT32_MAX))));
    std::string lower;
    // The root locale keeps keys equal on every machine; under Turkish rules "I" would become a
    // dotless i and miss its record.
    unicode.toLower(icu::Locale::getRoot()).toUTF8String(lower);
    return lower;
}

// The pointer leads into database_, so it holds only until the records change.
const Word* LanguageDatabase::FindWord(std::string_view word) const {
    if (!lookups_.indexed) {
        lookups_.index.reserve(database_.size());
        // try_emplace leaves an existing key alone: if records 0 and 4 share a word, the index
        // keeps 0.
        for (std::size_t i = 0; i < database_.size(); ++i) lookups_.index.try_emplace(database_[i].word, i);
        lookups_.indexed = true;
    }
    const auto found = lookups_.index.find(word);
    return found == lookups_.index.end() ? nullptr : &database_[found->second];
}

// Returns a copy, which outlives later changes to the records.
std::optional<std::string> LanguageDatabase::Meaning(std::string_view sourceText, Languages language) const {
    const std::string* meaning = FindMeaning(sourceText, language);
    if (meaning == nullptr) return std::nullopt;
    return *meaning;
}

// Only the query is lowered, not the record's word: a record "play" answers "PLAY", while one
// stored as "Play" is not found this way.
const Word* LanguageDatabase::FindText(std::string_view sourceText) const {
    // An interface text is short and nearly always ASCII: its key is made on the stack.
    char lowered[64];
    // A text of exactly 64 bytes still fits. Longer or non-ASCII texts take the path through
    // LowerCase, and both paths must produce the same key.
    if (sourceText.size() <= sizeof lowered && std::all_of(sourceText.begin(), sourceText.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x80;
        })) {
        std::transform(sourceText.begin(), sourceText.end(), lowered,
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        return FindWord(std::string_view(lowered, sourceText.size()));
    }
    return FindWord(LowerCase(sourceText));
}

const std::string* LanguageDatabase::FindMeaning(std::string_view sourceText, Languages language) const {
    const Word* word = FindText(sourceText);
    if (word == nullptr) return nullptr;
    const auto found = std::find_if(word->wordTranslation.begin(), word->wordTranslation.end(),
                                    [&](const WordTranslation& t) { return t.country == language; });
    // The first translation into the language decides, so an empty one hides any later one with a
    // meaning.
    if (found == word->wordTranslation.end() || found->meaning.empty()) return nullptr;
    return &found->meaning;
}

TextHandle LanguageDatabase::Resolve(std::string_view sourceText) const {
    if (!lookups_.tabled) {
        // The extra row stays null and serves texts without a record. With 3 records there are 4
        // rows, so the meaning of record 2 in language 5 lies at 5 * 4 + 2 = 22, and an unknown
        // text reads row 3.
        const std::size_t rows = database_.size() + 1;
        lookups_.meanings.assign(rows * kColumns, nullptr);
        // Set after assign, which may move the storage the columns point into.
        for (std::size_t column = 0; column < kColumns; ++column)
            lookups_.columns[column] = lookups_.meanings.data() + column * rows;
        for (std::size_t r = 0; r < database_.size(); ++r) {
            // The first translation into a language decides, as in the lookup by text, even
            // when its meaning is empty.
            std::array<bool, kColumns> decided{};
            for (const WordTranslation& t : database_[r].wordTranslation) {
                const auto column = static_cast<std::size_t>(t.country);
                if (column >= kColumns || decided[column]) continue;
                decided[column] = true;
                // Points at the string inside the record, so the table must be dropped before
                // anything moves or changes that record's translations.
                if (!t.meaning.empty()) lookups_.meanings[column * rows + r] = &t.meaning;
            }
        }
        lookups_.tabled = true;
    }
    const Word* word = FindText(sourceText);
    // The distance from the first record is its row; a text without a record gets the null row at
    // the end.
    const auto row = word == nullptr ? database_.size() : static_cast<std::size_t>(word - database_.data());
    return {row, lookups_.records};
}

// Works on the entries alone: a record the word already has goes on answering lookups until
// BeginWord replaces it. The new entry lands behind the translated front and is therefore pending.
void LanguageDatabase::Add(LanguageData entry) {
    // An entry taken out of the translated front moves the front back by one.
    int translatedRemoved = 0;
    for (std::size_t i = 0; i < data_.size();) {
        if (data_[i].word != entry.word) {
            ++i;
            continue;
        }
        if (static_cast<int>(i) < successfullDownloaded_) ++translatedRemoved;
        data_.erase(data_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    successfullDownloaded_ -= translatedRemoved;
    data_.push_back(std::move(entry));
    ClampCounter();
}

void LanguageDatabase::Remove(int index, Log& log) {
    log.Info("{}", index);
    if (index < 0) {
        log.Warning("language database: entry {} does not exist; nothing removed", index);
        return;
    }
    // Comes after the check for a negative index, so a call that removes nothing leaves handles
    // current.
    ForgetIndex();
    const auto at = static_cast<std::size_t>(index);
    if (at < data_.size()) {
        data_.erase(data_.begin() + index);
        // The one entry left is translated again from the start.
        if (data_.size() == 1) {
            database_.clear();
            successfullDownloaded_ = 0;
        }
    }
    // Each list is checked by itself, since pending entries may have no record yet. The cut goes
    // by position, not by word, so one index means the same word in both only while they share
    // their order.
    if (at < database_.size()) {
        database_.erase(database_.begin() + index);
        --successfullDownloaded_;
    }
    // Lifts the counter back to 0 when the record removed belonged to an entry not yet counted,
    // which took it to -1.
    ClampCounter();
}

void LanguageDatabase::Translate(World& world, const std::function<void()>& callback) {
    const LanguageData* entry = NextPending();
    if (entry == nullptr) {
        if (callback) callback();
        return;
    }
    // Copied because entry points into data_, which an Add or Remove during the request may move.
    const std::string word = entry->word;
    const std::int64_t translatedTo = entry->translatedTo;
    // The record has to exist before the request goes out, since AppendTranslation stores nothing
    // for a word without one.
    BeginWord(word);
    GetTargetLanguage(world, translatedTo, word);
}

void LanguageDatabase::GetTargetLanguage(World& world, std::int64_t translatedTo, const std::string& word) {
    std::vector<LanguageCodes> targets;
    for (int i = 0; i < LanguageNames::kCount; ++i) {
        // Bit i becomes the code of value i: translatedTo 5, binary 101, asks for the codes 0 and
        // 2.
        if (((translatedTo >> i) & 1) != 0) targets.push_back(static_cast<LanguageCodes>(i));
    }
    // The qualifier is needed because plain Translate names the member function here.
    auto* translate = world.FindObjectOfType<overmatch::Translate>();
    if (translate == nullptr) {
        world.log().Error("language database: no Translate component in the scene to translate '{}'", word);
        // The entry stays pending with its empty record and the chain stops; a later Translate
        // takes the same entry again.
        return;
    }
    // The cast keeps the number, so Languages and LanguageCodes must number the languages alike.
    translate->Translation(static_cast<LanguageCodes>(sourceLanguage_), std::move(targets), word);
}

void LanguageDatabase::OnTranslated(World& world) {
    // Counted before the callback runs, so a database saved there already includes this entry.
    MarkTranslated();
    world.log().Info(std::string(57, '-'));
    if (onEntryTranslated) onEntryTranslated(*this);
    // An entry that asks for no language is done before Translate returns; going on from here
    // would nest one call per such entry, so the outermost call loops over them instead.
    if (chaining_) {
        chainGoesOn_ = true;
        return;
    }
    chaining_ = true;
    do {
        // Cleared before the call because a nested OnTranslated sets it during the call. If the
        // answer comes later instead, it stays false, the loop ends, and that answer starts a new
        // outermost call.
        chainGoesOn_ = false;
        Translate(world, {});
    } while (chainGoesOn_);
    chaining_ = false;
}

// The counter doubles as the position of the next entry: at 3 of 5 it gives data_[3], at 5 null.
// The cast relies on the counter never being negative.
const LanguageData* LanguageDatabase::NextPending() const {
    const auto next = static_cast<std::size_t>(successfullDownloaded_);
    return next < data_.size() ? &data_[next] : nullptr;
}

// The word must not refer to a record's own text, since the erase moves records while still
// comparing with it.
void LanguageDatabase::BeginWord(const std::string& word) {
    ForgetIndex();
    std::erase_if(database_, [&](const Word& w) { return w.word == word; });
    database_.push_back(Word{word, {}});
}

bool LanguageDatabase::AppendTranslation(std::string_view sourceText, WordTranslation translation) {
    // Compares exactly, without lower case, so sourceText must be spelled as it was given to
    // BeginWord.
    const auto found =
        std::find_if(database_.begin(), database_.end(), [&](const Word& w) { return w.word == sourceText; });
    if (found == database_.end()) return false;
    // The index can stay, as no record changes place, but the append may move the strings the
    // table points to.
    ForgetMeanings();
    found->wordTranslation.push_back(std::move(translation));
    return true;
}

void LanguageDatabase::MarkTranslated() {
    ++successfullDownloaded_;
    // Holds the counter at the end when nothing was pending: 5 of 5 stays 5.
    ClampCounter();
}

void LanguageDatabase::ForgetIndex() {
    lookups_.index.clear();
    lookups_.indexed = false;
    // The table's rows are record positions, so it cannot outlive the index.
    ForgetMeanings();
}

void LanguageDatabase::ForgetMeanings() {
    lookups_.meanings.clear();
    lookups_.columns = {};
    lookups_.tabled = false;
    // Renewed even if no table was built, since this number alone tells a handle that it is out of
    // date.
    lookups_.records = Lookups::NewRecords();
}

std::uint64_t LanguageDatabase::Lookups::NewRecords() {
    // Starts above 0, which a handle never resolved holds.
    static std::atomic<std::uint64_t> last{0};
    // fetch_add returns the value before the addition, so the first state is 1. Relaxed order is
    // enough, as only uniqueness matters.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The source is ignored; the temporary selects the move assignment, which drops the old index and
// table and takes a new state.
LanguageDatabase::Lookups& LanguageDatabase::Lookups::operator=(const Lookups&) { return *this = Lookups{}; }

// The columns stay valid because a moved vector hands over its buffer. The new number left in
// other makes handles current here and outdated there.
LanguageDatabase::Lookups::Lookups(Lookups&& other) noexcept
    : index(std::move(other.index)),
      indexed(std::exchange(other.indexed, false)),
      meanings(std::move(other.meanings)),
      columns(std::exchange(other.columns, {})),
      tabled(std::exchange(other.tabled, false)),
      records(std::exchange(other.records, NewRecords())) {
    // A moved-from container holds unspecified contents, so it is emptied to match the flags now
    // false.
    other.index.clear();
    other.meanings.clear();
}

LanguageDatabase::Lookups& LanguageDatabase::Lookups::operator=(Lookups&& other) noexcept {
    // Without this check a self-move would clear the index and table it is meant to keep.
    if (this == &other) return *this;
    index = std::move(other.index);
    indexed = std::exchange(other.indexed, false);
    meanings = std::move(other.meanings);
    columns = std::exchange(other.columns, {});
    tabled = std::exchange(other.tabled, false);
    records = std::exchange(other.records, NewRecords());
    other.index.clear();
    other.meanings.clear();
    return *this;
}

// Has to follow each change to data_ or the counter: 4 with 3 entries becomes 3, and -1 becomes 0.
void LanguageDatabase::ClampCounter() {
    successfullDownloaded_ = std::clamp(successfullDownloaded_, 0, static_cast<int>(data_.size()));
}

}  // namespace overmatch
