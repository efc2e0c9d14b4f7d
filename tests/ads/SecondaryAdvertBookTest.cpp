// The record of the secondary network's advert objects: which object is held, how long a
// replaced one lives, and that none is freed before the frame's callbacks are over.

#include "ads/SecondaryAdvertBook.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace overmatch {
namespace {

// An advert object that says when it is freed.
class CountedAdvert : public SecondaryAdvert {
public:
    // The list is held by reference and written to in the destructor, so it has to outlive every
    // advert that names it.
    CountedAdvert(std::string name, std::vector<std::string>& freed)
        : name_(std::move(name)), freed_(freed) {}
    ~CountedAdvert() override { freed_.push_back(name_); }

    SecondaryAdvertKind kind() const override { return SecondaryAdvertKind::RewardedVideo; }
    const std::string& placementId() const override { return name_; }
    // The network calls do nothing, because the tests set the `shown`, `closed` and `ended` marks
    // by hand in place of real callbacks.
    void RegisterWith(GameObject&) override {}
    void SetCallbacks(SecondaryAdvertCallbacks) override {}
    void Load() override {}
    void Show() override {}

private:
    std::string name_;
    std::vector<std::string>& freed_;
};

class SecondaryAdvertBookTest : public ::testing::Test {
protected:
    // The order of these members matters. The book refers to the two slots and so comes after
    // them, and `freed` comes first so that it is destroyed last: an advert still held at the end
    // writes its name there as it goes.
    std::vector<std::string> freed;
    std::unique_ptr<SecondaryAdvert> interstitial;
    std::unique_ptr<SecondaryAdvert> rewardedVideo;
    SecondaryAdvertBook book{interstitial, rewardedVideo};

    // The record is shared, so a test can go on reading and marking it after the book has replaced
    // or freed the advert object.
    std::shared_ptr<SecondaryAdvertBook::Advert> Hold(const std::string& name) {
        return book.Hold(SecondaryAdvertKind::RewardedVideo, std::make_unique<CountedAdvert>(name, freed));
    }
};

TEST_F(SecondaryAdvertBookTest, AReplacedObjectIsKeptOnlyWhileItIsOnScreenAndFreedAfterTheCallbacks) {
    struct Case {
        const char* name;
        bool shown, closed, ended;
        bool kept;  // until its own callback
    };
    // An object is kept when it was shown and has neither closed nor ended; any one of the other
    // states lets it go at the next freeing.
    const Case cases[] = {
        {"never shown", false, false, false, false},
        {"on screen", true, false, false, true},
        {"closed", true, true, false, false},
        {"its activity gone", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the names freed in the case before must be cleared
        // first.
        freed.clear();
        const auto old = Hold("old");
        old->shown = c.shown;
        old->closed = c.closed;
        old->ended = c.ended;
        // Holding a second advert of the same kind is what replaces the first; the marks on the
        // old record at this moment decide its fate.
        const auto replacement = Hold("new");
        EXPECT_EQ(rewardedVideo.get(), replacement->object);
        EXPECT_TRUE(book.IsHeld(*replacement));
        EXPECT_FALSE(book.IsHeld(*old));
        EXPECT_EQ(book.Held(SecondaryAdvertKind::RewardedVideo), replacement.get());
        EXPECT_EQ(book.Held(SecondaryAdvertKind::Interstitial), nullptr);

        // Even an object that is not kept lives until this call, since the replacement may happen
        // inside one of its own callbacks.
        book.FreeDisposed();
        EXPECT_EQ(freed, c.kept ? std::vector<std::string>{} : std::vector<std::string>{"old"});
        if (c.kept) {
            // Its own callback is over before it goes.
            book.Dispose(*old);
            EXPECT_TRUE(freed.empty());
            book.FreeDisposed();
            EXPECT_EQ(freed, std::vector<std::string>{"old"});
        }
        // Disposing of the held advert empties its slot at once, yet the object itself is freed
        // only by the call further down.
        book.Dispose(*replacement);
        EXPECT_EQ(rewardedVideo, nullptr);
        EXPECT_EQ(book.Held(SecondaryAdvertKind::RewardedVideo), nullptr);
        book.FreeDisposed();
        EXPECT_EQ(freed.back(), "new");
    }
}

TEST_F(SecondaryAdvertBookTest, ASecondDisposeAndClearFreeNothingTwice) {
    const auto first = Hold("first");
    // Marked as shown so that the replacement keeps it. Otherwise it would already be on the list
    // to be freed and the first `Dispose` would not be the one under test.
    first->shown = true;
    const auto second = Hold("second");
    book.Dispose(*first);
    book.Dispose(*first);
    book.FreeDisposed();
    EXPECT_EQ(freed, std::vector<std::string>{"first"});
    // `Clear` frees the held advert itself, with no `FreeDisposed` after it.
    book.Clear();
    EXPECT_EQ(freed, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(rewardedVideo, nullptr);
    // The record outlives its object because the test shares it, so a late disposal can still
    // arrive after the clear. It must find nothing left to free, and the count stays at 2.
    book.Dispose(*second);
    book.FreeDisposed();
    EXPECT_EQ(freed.size(), 2u);
}

}  // namespace
}  // namespace overmatch
