// What every preference store must do, checked on each implementation.

#include "platform/services/PreferenceStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

#include "platform/engine/core/Log.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "platform/services/SqlitePreferenceStore.h"
#include "platform/services/TempDirectory.h"

namespace overmatch {
namespace {

using test::TempDirectory;

// One implementation under test: the label used in test names and a factory given the file path
// and log. The memory factory ignores both.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<PreferenceStore>(const std::filesystem::path&, Log&)> make;
};

// gtest finds this by argument-dependent lookup and prints the label for a failing parameter
// instead of its raw bytes.
void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }

// Members are built in declaration order, so the directory and log exist before the factory uses
// them, and are destroyed in reverse, so the store goes before both. gtest makes a new fixture for
// each test, so each starts with its own store.
class PreferenceStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    TempDirectory dir_;
    Log log_;
    std::unique_ptr<PreferenceStore> store_ = GetParam().make(dir_ / "profile.db", log_);
};

INSTANTIATE_TEST_SUITE_P(
    Stores, PreferenceStoreTest,
    ::testing::Values(StoreKind{"Memory",
                                [](const auto&, Log&) -> std::unique_ptr<PreferenceStore> {
                                    return std::make_unique<MemoryPreferenceStore>();
                                }},
                      StoreKind{"Sqlite",
                                [](const auto& path, Log& log) -> std::unique_ptr<PreferenceStore> {
                                    return std::make_unique<SqlitePreferenceStore>(path, log);
                                }}),
    [](const auto& each) { return std::string(each.param.name); });

// The status tells a missing key from a stored zero or empty string; the value is still usable as
// a default.
TEST_P(PreferenceStoreTest, AbsentKeyReadsAsZeroValue) {
    auto i = store_->ReadInt("Cash");
    auto f = store_->ReadFloat("Sensitivity");
    auto s = store_->ReadString("PlayerName");
    EXPECT_EQ(i.status, ReadStatus::Absent);
    EXPECT_EQ(i.value, 0);
    EXPECT_EQ(f.status, ReadStatus::Absent);
    EXPECT_EQ(f.value, 0.0f);
    EXPECT_EQ(s.status, ReadStatus::Absent);
    EXPECT_EQ(s.value, "");
}

// The entries are listed in ascending key order because Entries() is compared with them index by
// index below. The explicit length 3 keeps the bytes after the embedded NUL, and the split literal
// stops the hex escape from swallowing the letters of "ber".
TEST_P(PreferenceStoreTest, KeysAndValuesRoundTripExactlyWithTheirType) {
    const std::vector<PreferenceEntry> written = {
        {"", 7},
        {"'; DROP TABLE prefs; --", "x"},
        {"Cash", INT_MIN},
        {"Digits", "12"},
        {"Empty", ""},
        {"FAR", INT_MAX},
        {"Nul", std::string("a\0b", 3)},
        {"PlayerName", "O'Brien\"); DELETE FROM prefs; --"},
        {"Sensitivity", 1.3f},
        {"Tiny", -1.0e-30f},
        {"Unicode \xE2\x9C\x93",
         "\xC3\x9C"
         "ber"},
    };
    for (const auto& entry : written) ASSERT_TRUE(store_->Write(entry.key, entry.value)) << entry.key;

    for (const auto& entry : written) {
        auto read = store_->Read(entry.key);
        EXPECT_EQ(read.status, ReadStatus::Found) << entry.key;
        EXPECT_EQ(read.value, entry.value) << entry.key;
    }
    auto entries = store_->Entries();
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), written.size());
    for (size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ((*entries)[i].key, written[i].key);
        // Checks the stored type as well, so that "12" must come back from the listing as a
        // string, not a number.
        EXPECT_EQ(TypeName((*entries)[i].value), TypeName(written[i].value)) << written[i].key;
    }
}

// Typed reads do not convert: 12 written as an int is absent to ReadFloat and ReadString. Writing
// a key again replaces its type along with its value, so "Retyped" stops being an int.
TEST_P(PreferenceStoreTest, KeyStoredWithAnotherTypeReadsAsAbsent) {
    store_->Write("AsInt", 12);
    store_->Write("AsFloat", 12.0f);
    store_->Write("AsString", "12");
    store_->Write("Retyped", 5);
    store_->Write("Retyped", "five");

    EXPECT_EQ(store_->ReadInt("AsInt").status, ReadStatus::Found);
    EXPECT_EQ(store_->ReadFloat("AsInt").status, ReadStatus::Absent);
    EXPECT_EQ(store_->ReadString("AsInt").status, ReadStatus::Absent);
    EXPECT_EQ(store_->ReadInt("AsFloat").status, ReadStatus::Absent);
    EXPECT_EQ(store_->ReadInt("AsString").status, ReadStatus::Absent);
    EXPECT_EQ(store_->ReadFloat("AsString").status, ReadStatus::Absent);
    EXPECT_EQ(store_->ReadInt("Retyped").status, ReadStatus::Absent);
    EXPECT_EQ(store_->ReadString("Retyped").value, "five");
}

TEST_P(PreferenceStoreTest, DeleteAllErasesEveryKey) {
    store_->Write("TheFirstRun", 3);
    store_->Write("PlayerName", "Agent");
    store_->Write("NotProfile", 1.0f);

    ASSERT_TRUE(store_->DeleteAll());

    EXPECT_EQ(store_->ReadInt("TheFirstRun").status, ReadStatus::Absent);
    auto entries = store_->Entries();
    // An empty optional would mean the listing failed, so this is checked apart from the list
    // being empty.
    ASSERT_TRUE(entries.has_value());
    EXPECT_TRUE(entries->empty());
    // The store must still accept writes after being emptied.
    EXPECT_TRUE(store_->Write("TheFirstRun", 3));
}

TEST_P(PreferenceStoreTest, ApplyErasesThenWritesInOrder) {
    store_->Write("Cash", 5000);
    store_->Write("UnlockGun3", 3);

    // The leading true erases what was there before the writes, so Cash 5000 and UnlockGun3 go.
    // Cash is then written twice, and the later 250 wins over 100.
    ASSERT_TRUE(store_->Apply({true, {{"TheFirstRun", 3}, {"Cash", 100}, {"Cash", 250}}}));
    // With false the existing keys stay, so PlayerName joins TheFirstRun and Cash, making the
    // three entries expected below.
    ASSERT_TRUE(store_->Apply({false, {{"PlayerName", "Agent"}}}));

    auto entries = store_->Entries();
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_EQ(store_->ReadInt("Cash").value, 250);
    EXPECT_EQ(store_->ReadInt("TheFirstRun").value, 3);
    EXPECT_EQ(store_->ReadString("PlayerName").value, "Agent");
    EXPECT_EQ(store_->ReadInt("UnlockGun3").status, ReadStatus::Absent);
}

}  // namespace
}  // namespace overmatch
