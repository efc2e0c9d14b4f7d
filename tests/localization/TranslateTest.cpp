// The fill of the language database against a local server that answers as the endpoint does:
// the order and form of the requests, what each kind of answer stores, and the failures that end
// a word with the database's counter where it was.

#include "localization/Translate.h"

#include "localization/ResettingServer.h"
#include "localization/TranslationEndpoint.h"
#include "localization/TranslationServer.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/services/WebClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace overmatch {
namespace {

using test::TranslationServer;
using ::testing::ElementsAre;

// The low sixteen bits of an entry's mask, one for each target language. Bit i asks for the
// language at place i of the list of codes in the first test.
constexpr std::int64_t kAll = 0xFFFF;
// Bit 5, which is "fr" when the codes are counted from "ar" at 0.
constexpr std::int64_t kFrench = 1 << 5;

// Builds one tool object that carries the progress bar and the Translate component, both working
// with the shared database. A test adds entries to the database, calls Fill with a server's
// address, and then reads the results from the database, the tool and the bar.
class TranslateTest : public ::testing::Test {
protected:
    World world;
    std::shared_ptr<LanguageDatabase> db = std::make_shared<LanguageDatabase>();
    Translate* translate = nullptr;
    ProgressBarController* bar = nullptr;
    Image* fill = nullptr;
    Text* percent = nullptr;
    // Counts the calls of the database's onEntryTranslated. The callback is a member of the
    // database, so a test that assigns a fresh LanguageDatabase has to set it again before it can
    // rely on this count.
    int saves = 0;

    void SetUp() override {
        GameObject& tool = world.CreateObject("Tool");
        bar = &tool.AddComponent<ProgressBarController>();
        fill = &world.CreateObject("Fill", &tool).AddComponent<Image>();
        percent = &world.CreateObject("Percent", &tool).AddComponent<Text>();
        bar->progressbar = fill;
        bar->progressValue = percent;
        fill->SetFillAmount(0);
        translate = &tool.AddComponent<Translate>();
        translate->db = db;
        translate->_controller = bar;
        db->onEntryTranslated = [this](const LanguageDatabase&) { ++saves; };
        WebClient::In(world).settings = {2.0, 0.4};
        world.Step();
    }

    // Runs the chain until no word's requests are under way; the loop waits on the sockets, so
    // it does not spin while the server thinks.
    void Fill(std::string base) {
        // The endpoint has to be in place before Translate is called, since that call starts the
        // chain.
        translate->endpoint = std::move(base);
        db->Translate(world, {});
        // The frame limit turns a chain that never ends into the failed assertion below instead of
        // a test that hangs.
        for (int frame = 0; frame < 2000 && translate->isBusy(); ++frame) {
            WebClient::In(world).WaitForActivity(0.05);
            world.Step();
        }
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // own checks still run afterwards.
        ASSERT_FALSE(translate->isBusy());
    }

    // Gives the stored meanings in the order they were added. A word that is not in the database
    // gives the same empty list as a word without answers, so tests that care also check the
    // counter.
    std::vector<std::string> Meanings(const std::string& word) const {
        std::vector<std::string> meanings;
        if (const Word* w = db->FindWord(word))
            for (const auto& t : w->wordTranslation) meanings.push_back(t.meaning);
        return meanings;
    }
};

TEST_F(TranslateTest, AsksForEachTargetInOrderAndStoresEveryAnswer) {
    TranslationServer server;
    // The source is written with an underscore in the request, "zh_CN", while the same language as
    // a target is written "zh-CN".
    db->SetSourceLanguage(Languages::Chinese);
    // The word holds characters that would cut or change the query if they went out raw: & would
    // end the value of q, and + would be read as a space.
    db->Add({kAll, "a b&c=d+é/?"});
    // Bits 1 and 11 ask for zh-CN and pt-BR. Bit 40 lies beyond the sixteen and must add no
    // request; the cast is needed because an int cannot be shifted that far.
    db->Add({(1 << 1) | (1 << 11) | (std::int64_t{1} << 40), "play"});
    Fill(server.base());

    const auto targets = server.targets();
    // Sixteen requests for the first entry and two for the second. The assertion stops the test
    // before the indexing below could run past the end.
    ASSERT_EQ(targets.size(), 18u);
    const char* codes[] = {"ar", "zh-CN", "nl", "en",    "tl", "fr", "de", "hi",
                           "id", "it",    "ja", "pt-BR", "ru", "es", "tr", "ur"};
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(targets[i], fmt::format("/translate_a/single?client=gtx&sl=zh_CN&tl={}&dt=t&q="
                                          "a%20b%26c%3Dd%2B%C3%A9%2F%3F",
                                          codes[i]));
    }
    // Chinese is asked for although it is also the source: a target equal to the source is not
    // skipped.
    EXPECT_EQ(targets[16], "/translate_a/single?client=gtx&sl=zh_CN&tl=zh-CN&dt=t&q=play");
    EXPECT_EQ(targets[17], "/translate_a/single?client=gtx&sl=zh_CN&tl=pt-BR&dt=t&q=play");

    // The counter and the saves go by entry, not by request: 18 answers, but 2 entries.
    EXPECT_EQ(db->successfullDownloaded(), 2);
    EXPECT_EQ(saves, 2);
    EXPECT_THAT(Meanings("play"), ElementsAre("zh-CN:play", "pt-BR:play"));
    // The server has decoded q before echoing it, so the exact word coming back shows that the
    // escaping loses nothing.
    EXPECT_EQ(db->Meaning("a b&c=d+é/?", Languages::Urdu), "ur:a b&c=d+é/?");
    EXPECT_EQ(db->FindWord("play")->wordTranslation[1].country, Languages::Portuguese);
    // Holds the answer that came last, here the second target of the second entry.
    EXPECT_EQ(translate->translatedText, "pt-BR:play");
    EXPECT_EQ(percent->text, "100%");
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    EXPECT_TRUE(world.log().Contains("Word : play"));
    EXPECT_TRUE(world.log().Contains("pt-BR : pt-BR:play"));
    EXPECT_TRUE(world.log().Contains(std::string(57, '-')));
    EXPECT_FALSE(translate->failure);
}

TEST_F(TranslateTest, TheProgressAfterOneEntryOfThreeReadsAsSinglePrecisionWritesIt) {
    // The error on "b" stops the fill there. "c" would have been echoed, yet the bar stays at one
    // of three.
    TranslationServer server([](const std::string& tl, const std::string& q) {
        return q == "b" ? TranslationServer::Reply{500, "busy"} : TranslationServer::Echo(tl, q);
    });
    for (const char* w : {"a", "b", "c"}) db->Add({kFrench, w});
    Fill(server.base());
    // The float nearest to one third, times 100 and rounded to float again, is about 33.333336,
    // which seven digits show as 33.33334. Double arithmetic would end in 3.
    EXPECT_EQ(percent->text, "33.33334%");
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f / 3.0f);
    EXPECT_EQ(ProgressBarController::PercentText(2, 3), "66.66667%");
    // An empty database must not divide zero by zero, which would give NaN.
    EXPECT_EQ(ProgressBarController::PercentText(0, 0), "0%");
}

// An entry that asks for none of the sixteen languages sends nothing and the fill moves on.
TEST_F(TranslateTest, AnEntryWithoutLanguagesSendsNothingAndCounts) {
    TranslationServer server;
    // Bit 16 is the first one past the sixteen, so the mask is not zero and still names no
    // language.
    db->Add({std::int64_t{1} << 16, "none"});
    db->Add({kFrench, "play"});
    Fill(server.base());
    EXPECT_EQ(server.targets().size(), 1u);
    EXPECT_EQ(db->successfullDownloaded(), 2);
    EXPECT_TRUE(db->FindWord("none")->wordTranslation.empty());
}

// A long run of such entries is walked, not nested: each one would otherwise take a few frames
// of the stack, and the requests around the run keep their order.
TEST_F(TranslateTest, ALongRunOfEntriesWithoutLanguagesIsWalkedInOrder) {
    TranslationServer server;
    constexpr int kRun = 20000;
    // A real word on each side of the run shows that the walk neither overtakes the first request
    // nor stops short of the last one.
    db->Add({kFrench, "first"});
    for (int i = 0; i < kRun; ++i) db->Add({0, fmt::format("none {}", i)});
    db->Add({kFrench, "last"});
    Fill(server.base());
    // No source language was set, so the requests carry the default, "en".
    EXPECT_THAT(server.targets(), ElementsAre("/translate_a/single?client=gtx&sl=en&tl=fr&dt=t&q=first",
                                              "/translate_a/single?client=gtx&sl=en&tl=fr&dt=t&q=last"));
    EXPECT_EQ(db->successfullDownloaded(), kRun + 2);
    // Entries that send nothing are reported too: 20000 + 2 calls.
    EXPECT_EQ(saves, kRun + 2);
    EXPECT_EQ(db->Meaning("last", Languages::French), "fr:last");
}

// Each body here is valid JSON with status 200, so none is a failure. An answer with no usable
// text still counts the entry as done, and the word is noted in emptyAnswers instead.
TEST_F(TranslateTest, AnswersOfEveryShapeAreReadWithoutTrust) {
    struct Case {
        const char* body;
        std::vector<std::string> stored;
    };
    // The text is read at [0][0][0] and stored only if it is a string that is not empty. In the
    // second case "Seconde." sits at [0][1][0] and is left out; in the last one place 0 is null,
    // and the "x" under place 1 is not looked for.
    const Case cases[] = {
        {R"([[["Jouer","play",null,null,10]],null,"en"])", {"Jouer"}},
        {R"([[["Première partie. ","x"],["Seconde.","y"]],null,"en"])", {"Première partie. "}},
        {"[]", {}},
        {"[[]]", {}},
        {"[[[]]]", {}},
        {"[[[7]]]", {}},
        {R"([[[""]]])", {}},
        {R"({"0": [["x"]]})", {}},
        {"null", {}},
        {R"("text")", {}},
        {R"([null, [["x"]]])", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        TranslationServer server([&](const std::string&, const std::string&) {
            return TranslationServer::Reply{200, c.body};
        });
        *db = LanguageDatabase{};
        // This list belongs to the tool, not the database, so the fresh database does not empty
        // it.
        translate->emptyAnswers.clear();
        db->Add({kFrench, "play"});
        Fill(server.base());
        EXPECT_EQ(Meanings("play"), c.stored);
        EXPECT_EQ(db->successfullDownloaded(), 1);
        EXPECT_EQ(translate->emptyAnswers.size(), c.stored.empty() ? 1u : 0u);
        EXPECT_FALSE(translate->failure);
    }
}

// A failed request ends the word: the targets after it are not asked, the counter stays, and the
// next fill starts the entry afresh, dropping the answers it had.
TEST_F(TranslateTest, AFailedRequestEndsTheWordAndTheNextFillStartsItAgain) {
    struct Case {
        const char* name;
        TranslationServer::Reply reply;
        const char* reason;
    };
    // The 429 case carries "[]", which would pass as an empty answer with status 200, so the
    // status alone must make it fail. The stall never sends a byte, and "imed out" matches the
    // message with either a capital or a small t.
    const Case cases[] = {
        {"not JSON", {200, "<html>busy</html>"}, "the answer is not JSON"},
        {"too many requests", {429, "[]"}, "status is 429"},
        {"server error", {500, ""}, "status is 500"},
        {"stall", {200, "", true}, "imed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read on the server's thread and changed only between two fills, when no request is under
        // way.
        bool failing = true;
        TranslationServer server([&](const std::string& tl, const std::string& q) {
            return tl == "fr" && failing ? c.reply : TranslationServer::Echo(tl, q);
        });
        *db = LanguageDatabase{};
        // The fresh database came without the callback. Without this line the zero expected of
        // saves below would prove nothing.
        db->onEntryTranslated = [this](const LanguageDatabase&) { ++saves; };
        saves = 0;
        translate->failure.reset();
        // 31 + 32 + 64 = 127, the seven lowest bits.
        db->Add({kFrench - 1 + kFrench + (1 << 6), "play"});  // ar ... tl, fr, de
        Fill(server.base());
        ASSERT_TRUE(translate->failure);
        EXPECT_EQ(translate->failure->word, "play");
        EXPECT_EQ(translate->failure->target, "fr");
        EXPECT_THAT(translate->failure->reason, ::testing::HasSubstr(c.reason));
        // Five targets were answered, the sixth, fr, failed, and de was never asked.
        EXPECT_EQ(server.targets().size(), 6u);
        EXPECT_EQ(db->successfullDownloaded(), 0);
        EXPECT_EQ(saves, 0);
        // The answers from before the failure stay stored until the next fill starts the word
        // again.
        EXPECT_EQ(Meanings("play").size(), 5u);

        failing = false;
        translate->failure.reset();
        Fill(server.base());
        EXPECT_FALSE(translate->failure);
        // Seven, not twelve: the five old answers were dropped before the word was asked again.
        EXPECT_EQ(Meanings("play").size(), 7u);
        EXPECT_EQ(db->successfullDownloaded(), 1);
    }
}

TEST_F(TranslateTest, AResetConnectionOrAnEndpointThatIsNotThereIsAFailure) {
    test::ResettingServer resetting;
    db->Add({kFrench, "play"});
    Fill(resetting.base());
    ASSERT_TRUE(translate->failure);
    EXPECT_EQ(translate->failure->target, "fr");
    // Only the presence of a reason is checked, not its wording.
    EXPECT_FALSE(translate->failure->reason.empty());
    EXPECT_EQ(db->successfullDownloaded(), 0);
}

TEST_F(TranslateTest, AnEndpointThatIsNotAPlainHttpAddressIsRefusedBeforeAnyRequest) {
    // Each base is paired with a part of the reason it must give. A port without a scheme, an
    // empty host and an unclosed bracket are all told apart from a server that does not answer.
    const std::pair<const char*, const char*> cases[] = {
        {"", "absolute http:// or https://"},
        {"127.0.0.1:8080", "absolute http:// or https://"},
        {"ftp://example.org", "absolute http:// or https://"},
        {"file:///etc/passwd", "absolute http:// or https://"},
        {"http://example.org/?x=1", "query"},
        {"http://example.org/#top", "fragment"},
        {"http://exa mple.org", "space"},
        {"http://", "no host"},
        {"https:///path", "no host"},
        {"http://[::1", "no valid address"},
        {"http://127.0.0.1:notaport", "no valid address"},
    };
    for (const auto& [base, reason] : cases) {
        SCOPED_TRACE(base);
        *db = LanguageDatabase{};
        // Without a pending entry the fill would end at once and the endpoint would not be judged.
        db->Add({kFrench, "play"});
        translate->failure.reset();
        Fill(base);
        ASSERT_TRUE(translate->failure);
        EXPECT_THAT(translate->failure->reason, ::testing::HasSubstr(reason));
        EXPECT_EQ(WebClient::In(world).pendingCount(), 0u);
    }
    std::string error;
    // The scheme is accepted in any case and kept as written, the path "/api" stays, and both
    // trailing slashes go, so the address has a single slash before "translate_a".
    const auto site = TranslationEndpoint::FromBase("HTTPS://example.org/api//", error);
    ASSERT_TRUE(site) << error;
    EXPECT_EQ(site->RequestAddress(LanguageCodes::en, LanguageCodes::zh_CN, "a b"),
              "HTTPS://example.org/api/translate_a/single?client=gtx&sl=en&tl=zh-CN&dt=t&q=a%20b");
}

TEST_F(TranslateTest, TheCallbackRunsOnlyWhenNothingIsPending) {
    int called = 0;
    // With an empty database the callback runs inside the call itself, before any frame.
    db->Translate(world, [&] { ++called; });
    EXPECT_EQ(called, 1);
    db->Add({kFrench, "play"});
    // The address only has to be well formed: no frame is run after this, so the test ends with
    // the request still under way.
    translate->endpoint = "http://127.0.0.1:1";
    db->Translate(world, [&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(translate->isBusy());
}

TEST(WebClient, EscapesQueryValuesAsRfc3986Says) {
    // The characters RFC 3986 calls unreserved pass through unchanged.
    EXPECT_EQ(WebClient::EscapeQueryValue("a-z_A.Z~09"), "a-z_A.Z~09");
    // A space becomes %20 and never +, and a literal + becomes %2B, so the two cannot be confused
    // by the reader of the query.
    EXPECT_EQ(WebClient::EscapeQueryValue("a b+c&d=e%f/g?h#i"), "a%20b%2Bc%26d%3De%25f%2Fg%3Fh%23i");
    // Escaping goes byte by byte over UTF-8: two bytes for the first character, three for the
    // second.
    EXPECT_EQ(WebClient::EscapeQueryValue("é日"), "%C3%A9%E6%97%A5");
    // The length is given because a string built from the bare literal would end at its zero byte.
    EXPECT_EQ(WebClient::EscapeQueryValue(std::string("\0\n", 2)), "%00%0A");
}

// A request still in flight when its world ends is failed, not left to a dangling routine.
TEST(WebClient, ARequestOutlivingItsClientIsFailed) {
    test::TranslationServer server([](const std::string&, const std::string&) {
        return TranslationServer::Reply{200, "", true};
    });
    // Declared outside the block so that the request outlives the world and can be looked at
    // afterwards.
    std::shared_ptr<WebRequest> request;
    {
        World world;
        request = WebClient::In(world).Get(server.base() + "/translate_a/single?q=x");
        world.Step();
        EXPECT_FALSE(request->isDone());
    }
    // No frame runs between the end of the world and this check, so the world's destruction itself
    // must finish the request.
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->succeeded());
}

}  // namespace
}  // namespace overmatch
