// `overmatch translate` as an author runs it, against a local server that answers as the
// translation endpoint does: the lines it prints, the status it ends with, and a database file
// that is replaced only whole and never when it did not read.

#include "ProgramRun.h"
#include "localization/ResettingServer.h"
#include "localization/TranslationServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace overmatch {
namespace {

using test::ReadWhole;
using test::RunOvermatch;
using test::TempDirectory;
using test::TranslationServer;
using ::testing::HasSubstr;

// Runs the program's translate command on a words.json inside a temporary directory and checks
// three things: the exit status, the printed text and the bytes left in the file. Prepare builds
// the database through the same command, so the tests begin from a file the program wrote itself.
// A local server then answers the run command, either with an echo or with a reply chosen by the
// test. Status 1 stands for a command that could not do its work, status 2 for arguments it does
// not accept.
class TranslateTool : public ::testing::Test {
protected:
    TempDirectory dir;
    // Initialised from dir, so it has to be declared after it.
    std::string db = (dir / "words.json").string();

    // Puts the command word in front and --db at the end, so a test passes just the subcommand and
    // its own options. Tests that need --json call RunOvermatch themselves, because that option
    // stands before the command word.
    test::ProgramRun Translate(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "translate");
        arguments.insert(arguments.end(), {"--db", db});
        return RunOvermatch(dir, arguments);
    }
    // Adds the words for French in the given order, which is also the order run works through
    // them. A failed ASSERT leaves this helper but not the calling test.
    void Prepare(std::initializer_list<const char*> words) {
        ASSERT_EQ(Translate({"new"}).status, 0);
        for (const char* w : words) ASSERT_EQ(Translate({"add", w, "fr"}).status, 0);
    }
};

TEST_F(TranslateTool, FillsEveryEntryAndSaysHowFarItHasCome) {
    Prepare({"play", "settings", "quit"});
    TranslationServer server;
    const auto run = Translate({"run", "--endpoint", server.base()});
    EXPECT_EQ(run.status, 0) << run.err;
    // The percentages have single-precision rounding in them: 1/3 as a float times 100 is
    // 33.333336, which at seven digits reads 33.33334. In double precision the line would end in
    // 33.33333.
    EXPECT_EQ(run.out, "33.33334% 1/3 play\n66.66667% 2/3 settings\n100% 3/3 quit\n\"" + db +
                           "\": 3 entries, 3 translated\n");
    EXPECT_EQ(run.err, "");
    const auto saved = nlohmann::json::parse(ReadWhole(db));
    EXPECT_EQ(saved["successfullDownloaded"], 3);
    EXPECT_EQ(saved["database"][1]["wordTranslation"][0]["meaning"], "fr:settings");
    // No half-written neighbour may stay beside the database after a successful save.
    EXPECT_FALSE(std::filesystem::exists(db + ".tmp"));

    const auto again =
        RunOvermatch(dir, {"--json", "translate", "run", "--db", db, "--endpoint", server.base()});
    EXPECT_EQ(again.status, 0);
    const auto summary = nlohmann::json::parse(again.out);
    EXPECT_EQ(summary["command"], "translate run");
    EXPECT_EQ(summary["remaining"], 0);
    EXPECT_EQ(summary["untranslated"], nlohmann::json::array());
    // Still the three requests of the first run: a complete database causes no new ones.
    EXPECT_EQ(server.targets().size(), 3u);
}

// A request that fails on the first entry leaves the file exactly as it was.
TEST_F(TranslateTool, AFailedRequestLeavesTheDatabaseUntouchedAndNamesWordTargetAndReason) {
    Prepare({"play"});
    const std::string before = ReadWhole(db);
    struct Case {
        const char* name;
        TranslationServer::Reply reply;
        const char* reason;
    };
    // A reply is a status, a body and, in the last case, a flag that makes the server stall. "imed
    // out" lacks its first letter so that either capitalisation matches.
    const Case cases[] = {
        {"not JSON", {200, "<html>"}, "the answer is not JSON"},
        {"too many requests", {429, "[]"}, "the answer's status is 429"},
        {"server error", {500, ""}, "the answer's status is 500"},
        {"stall", {200, "", true}, "imed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TranslationServer server([&](const std::string&, const std::string&) { return c.reply; });
        // The short timeout ends the stalled case after 0.3 s; the other cases are answered at
        // once.
        const auto run = Translate({"run", "--endpoint", server.base(), "--timeout", "0.3"});
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.err, HasSubstr("overmatch: translate: \"play\" into fr: "));
        EXPECT_THAT(run.err, HasSubstr(c.reason));
        EXPECT_THAT(run.err, HasSubstr("1 of 1 entries remain untranslated"));
        EXPECT_EQ(ReadWhole(db), before);
    }
    test::ResettingServer resetting;
    const auto reset = Translate({"run", "--endpoint", resetting.base()});
    EXPECT_EQ(reset.status, 1);
    EXPECT_THAT(reset.err, HasSubstr("\"play\" into fr: "));
    EXPECT_EQ(ReadWhole(db), before);
}

TEST_F(TranslateTool, WhatWasDoneBeforeAFailureIsKeptAndAnEmptyAnswerIsReported) {
    Prepare({"play", "settings", "quit"});
    // "play" gets well-formed JSON without a translation, "settings" a proper echo, and "quit" a
    // refusal by status.
    TranslationServer server([](const std::string& tl, const std::string& q) {
        if (q == "play") return TranslationServer::Reply{200, "[[]]"};
        if (q == "quit") return TranslationServer::Reply{429, ""};
        return TranslationServer::Echo(tl, q);
    });
    const auto run =
        RunOvermatch(dir, {"--json", "translate", "run", "--db", db, "--endpoint", server.base()});
    EXPECT_EQ(run.status, 1);
    const auto summary = nlohmann::json::parse(run.out);
    // The empty answer for "play" counts as done, so 2 are translated and 1 remains, yet "play" is
    // still listed below with its reason. The failed request comes first in that list.
    EXPECT_EQ(summary["translated"], 2);
    EXPECT_EQ(summary["remaining"], 1);
    EXPECT_EQ(
        summary["untranslated"],
        nlohmann::json::parse(R"([{"word": "quit", "target": "fr", "reason": "the answer's status is 429"},
                                        {"word": "play", "target": "fr", "reason": "the answer holds no translation"}])"));
    const auto saved = nlohmann::json::parse(ReadWhole(db));
    EXPECT_EQ(saved["successfullDownloaded"], 2);
    EXPECT_EQ(saved["database"].size(), 2u);
}

TEST_F(TranslateTool, ADatabaseThatDoesNotReadIsNeverWritten) {
    // Valid JSON, but translatedTo holds a string where a whole number is required, so it is the
    // reading of the fields that refuses it.
    const std::string broken = R"({"data": [{"word": "play", "translatedTo": "all"}]})";
    test::WriteFile(db, broken);
    TranslationServer server;
    // "new" is in the list too: it must not replace a file that is already there.
    const std::vector<std::string> commands[] = {
        {"new"}, {"add", "quit"}, {"remove", "0"}, {"list"}, {"run", "--endpoint", server.base()}};
    for (const auto& command : commands) {
        SCOPED_TRACE(command[0]);
        const auto run = Translate(command);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(ReadWhole(db), broken);
    }
    EXPECT_THAT(Translate({"list"}).err, HasSubstr("data[0].translatedTo: must be a whole number"));
    // The run gave up on the database before it sent a request.
    EXPECT_TRUE(server.targets().empty());
}

TEST_F(TranslateTool, AMissingDatabaseIsToldHowToBeMadeAndASavedOneKeepsItsPermissions) {
    const std::vector<std::string> commands[] = {
        {"add", "quit"}, {"list"}, {"run", "--endpoint", "http://127.0.0.1:1"}};
    // None of these commands may create the file as a side effect; that is left to "new".
    for (const auto& command : commands) {
        SCOPED_TRACE(command[0]);
        const auto run = Translate(command);
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.err, HasSubstr("there is no language database \"" + db +
                                       "\"; `overmatch translate new` creates one"));
        EXPECT_FALSE(std::filesystem::exists(db));
    }
    ASSERT_EQ(Translate({"new"}).status, 0);
    // Saving replaces the file, and a newly created one would take its mode from the umask, so
    // owner-only access survives only if the save carries it over.
    std::filesystem::permissions(db,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const auto added = Translate({"add", "quit", "French"});
    EXPECT_THAT(added.out, HasSubstr("added \"quit\" for 1 language: 1 entry, 0 translated"));
    EXPECT_EQ(std::filesystem::status(db).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(TranslateTool, AnEndpointIsASettingThatMustBeAPlainWebAddress) {
    Prepare({"play"});
    // Each case makes one mistake against a database that reads well, so the message can come from
    // nothing but the arguments. A timeout of 0 is refused although it is a numeral.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"run"}, "needs the endpoint's address"},
        {{"run", "--endpoint", "file:///etc/passwd"}, "must be an absolute http:// or https:// address"},
        {{"run", "--endpoint", "http://example.org/#x"}, "must not hold a fragment"},
        {{"run", "--endpoint", "http://127.0.0.1:1", "--timeout", "0"}, "--timeout \"0\" is not a number"},
        {{"remove", "x"}, "\"x\" is not an entry's index"},
        {{"add", "play", "klingon"}, "\"klingon\" is not one of the sixteen languages"},
        {{"bogus"}, "unknown translate command \"bogus\""},
    };
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(arguments[0]);
        const auto run = Translate(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_THAT(run.err, HasSubstr(message));
    }
}

}  // namespace
}  // namespace overmatch
