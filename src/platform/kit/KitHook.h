#pragma once
// One of the kit's rule hooks (KitRules): the rules that play modes add to it, called in the
// order they were added. A rule added while the hook's rules run waits for the next call.
//
// A hook whose rules give an answer returns std::optional: a rule answers or passes (nullopt),
// and the last rule that answers decides, as the last rule to change a health or a shot does.
// With no answer, the kit keeps its own behaviour.
//
// Depends on nothing.

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace overmatch {

template <typename Signature>
class KitHook;

template <typename R, typename... Args>
class KitHook<R(Args...)> {
public:
    using Rule = std::function<R(Args...)>;

    void Add(Rule rule) {
        if (rule) rules_.push_back(std::move(rule));
    }
    bool empty() const { return rules_.empty(); }

    void operator()(Args... args) const requires std::is_void_v<R> {
        // By index over the rules counted first: a deque keeps the running rule in place when
        // it adds another.
        const std::size_t count = rules_.size();
        for (std::size_t i = 0; i < count; ++i) rules_[i](args...);
    }

    R operator()(Args... args) const requires(!std::is_void_v<R>) {
        for (std::size_t i = rules_.size(); i > 0; --i) {
            R answer = rules_[i - 1](args...);
            if (answer.has_value()) return answer;
        }
        return std::nullopt;
    }

private:
    std::deque<Rule> rules_;
};

}  // namespace overmatch
