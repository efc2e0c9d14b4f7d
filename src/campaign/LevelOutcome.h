#pragma once
// The result of one level or match. The first win, loss, time-out or survival asked for is the
// one that happens; later requests are logged and refused, since nothing cancels the delayed
// call of an earlier one. A skip bought after a loss turns it into a win, once. It also knows
// what a result pays and the pace the world keeps behind it; the screens, sounds and reports
// that show a result are its controller's.
//
// Depends on the engine's log only, so any controller that ends play in a result can hold one.

#include <cstdint>
#include <string_view>

namespace overmatch {

class Log;

class LevelOutcome {
public:
    enum class Result { None, Won, Failed, TimedOut, Survived };

    // Behind a win, a loss or a survival result the world all but stops, without stopping.
    static constexpr float kResultTimeScale = 0.0000001f;

    // `owner` names the controller in the lines that log a refusal; it must outlive the outcome
    // (a kind's name does).
    explicit LevelOutcome(std::string_view owner) : owner_(owner) {}

    Result result() const { return result_; }
    // A result was asked for, shown yet or not.
    bool decided() const { return result_ != Result::None; }
    // `result` was asked for and its screen is not up yet.
    bool Pending(Result result) const { return result_ == result && !shown_; }

    // Takes `result` when no result was asked for yet; otherwise logs the refusal of `what`.
    bool Request(Result result, std::string_view what, Log& log);
    // The result's screen is up: a delayed call of the same request shows nothing more.
    void MarkShown() { shown_ = true; }
    // A bought skip: whatever was asked for becomes a win still to be shown. Refused, and
    // logged, once the result is a win or a survival.
    bool SkipToWin(std::string_view what, Log& log);

    // The time scale behind the result: a time-out lets the world run at its normal pace.
    float timeScale() const;

    // Cash sums stop at the limits of int rather than wrapping.
    static int AddCash(int cash, std::int64_t amount);
    // A won level pays its own cash and what play earned in it.
    static int LevelPay(int levelCash, int earned) { return AddCash(levelCash, earned); }
    static int KillPay(int kills, int cashPerKill) { return AddCash(0, std::int64_t{kills} * cashPerKill); }

    // A watched video doubles the pay once; false when it already has. The offer stays up behind
    // its dialog until that is closed, and a second video there must not pay a third time.
    bool DoublePay();
    bool payDoubled() const { return payDoubled_; }

private:
    std::string_view owner_;
    Result result_ = Result::None;
    bool shown_ = false;
    bool payDoubled_ = false;
};

}  // namespace overmatch
