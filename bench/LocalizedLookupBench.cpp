// The localized lookup: a full language database of 2,000 source texts, each with its meaning
// in all sixteen languages, asked for the meaning of every text in each language in turn, as the
// screens' texts ask for theirs when the player changes the language: every text in the new
// language, in an order unlike the database's. The texts are given as a screen authors them (a
// capital first).
//
// The game's lookup is by handle, as the texts localize: each text resolved once (not timed),
// then each meaning found by the handle and the language. The lookup by text, which lowers and
// hashes the text each time, is measured beside it.
//
// The baseline is the lookup as a walk over the database: the text lowered as the key, then a
// scan of the records for the first whose word is the key, and of its translations for the
// language. Every side hands back where the meaning is held, without copying it.

#include "localization/LanguageDatabase.h"
#include "localization/TextHandle.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace overmatch {
namespace {

constexpr int kMeanings = 2'000;
constexpr int kLanguages = 16;

// Texts of the lengths an interface has, from "play 7" to "select your weapon for the mission 1999".
std::string SourceText(int i) {
    static constexpr std::array<const char*, 12> kWords = {"play",  "mission", "complete", "select",
                                                           "your",  "weapon",  "for",      "the",
                                                           "level", "cash",    "earned",   "reward"};
    std::string text;
    const int words = 1 + i % 6;
    for (int w = 0; w < words; ++w) {
        if (!text.empty()) text += ' ';
        text += kWords[static_cast<std::size_t>((i / 6 + w * 5) % static_cast<int>(kWords.size()))];
    }
    return text.append(" ").append(std::to_string(i));
}

const LanguageDatabase& Database() {
    static const LanguageDatabase database = [] {
        LanguageDatabase db;
        for (int i = 0; i < kMeanings; ++i) {
            const std::string word = SourceText(i);
            db.BeginWord(word);
            for (int l = 0; l < kLanguages; ++l)
                db.AppendTranslation(word,
                                     {static_cast<Languages>(l), fmt::format("meaning {} of {}", l, word)});
        }
        return db;
    }();
    return database;
}

// Every text once, as a screen authors it, in an order unrelated to the database's.
std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (int n = 0; n < kMeanings; ++n) {
        const int i = static_cast<int>((static_cast<std::int64_t>(n) * 7919) % kMeanings);
        std::string text = SourceText(i);
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
        texts.push_back(std::move(text));
    }
    return texts;
}

// Each pass asks for every text in one language, the languages in turn from pass to pass.
template <typename Item, typename Find>
void RunLookups(benchmark::State& state, const std::vector<Item>& items, Find&& find) {
    std::size_t found = 0;
    int language = 0;
    for (auto _ : state) {
        found = 0;
        const auto shown = static_cast<Languages>(language);
        language = (language + 1) % kLanguages;
        // Every meaning found goes into a sum that the compiler must keep, instead of a barrier
        // after each lookup: a barrier makes the loop reload all it holds in registers, which
        // would cost a lookup of a nanosecond more than the lookup itself.
        std::uintptr_t sum = 0;
        for (const Item& item : items) {
            const std::string* meaning = find(item, shown);
            sum += reinterpret_cast<std::uintptr_t>(meaning);
            found += meaning != nullptr ? 1 : 0;
        }
        benchmark::DoNotOptimize(sum);
    }
    if (found != items.size()) return state.SkipWithError("a lookup found no meaning");
    state.counters["per_meaning"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(items.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_LocalizedLookupDatabase(benchmark::State& state) {
    const LanguageDatabase& db = Database();
    std::vector<TextHandle> handles;
    for (const std::string& text : Texts()) handles.push_back(db.Resolve(text));
    RunLookups(state, handles, [&](const TextHandle& handle, Languages language) {
        return db.FindMeaning(handle, language);
    });
}

void BM_LocalizedLookupByText(benchmark::State& state) {
    const LanguageDatabase& db = Database();
    RunLookups(state, Texts(),
               [&](const std::string& text, Languages language) { return db.FindMeaning(text, language); });
}

const std::string* ScanForMeaning(const LanguageDatabase& db, const std::string& text, Languages language) {
    const std::string key = LanguageDatabase::LowerCase(text);
    const auto& records = db.GetDB();
    const auto word =
        std::find_if(records.begin(), records.end(), [&](const Word& w) { return w.word == key; });
    if (word == records.end()) return nullptr;
    const auto found = std::find_if(word->wordTranslation.begin(), word->wordTranslation.end(),
                                    [&](const WordTranslation& t) { return t.country == language; });
    if (found == word->wordTranslation.end() || found->meaning.empty()) return nullptr;
    return &found->meaning;
}

void BM_LocalizedLookupScan(benchmark::State& state) {
    const LanguageDatabase& db = Database();
    RunLookups(state, Texts(), [&](const std::string& text, Languages language) {
        return ScanForMeaning(db, text, language);
    });
}

}  // namespace

BENCHMARK(BM_LocalizedLookupDatabase);
BENCHMARK(BM_LocalizedLookupByText);
BENCHMARK(BM_LocalizedLookupScan);

}  // namespace overmatch
