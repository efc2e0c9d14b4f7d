#pragma once
// The authored bindings of one Event, in file order. Add checks each binding against its
// target and against the value the event carries, so that Invoke can call handlers without
// further checks: a handler only ever reaches an instance of the kind that declared it.

#include "platform/engine/events/Binding.h"
#include "platform/engine/reflection/CopyMap.h"
#include "platform/engine/reflection/HandlerInfo.h"

#include <optional>
#include <string>
#include <vector>

namespace overmatch {

class BindingList {
public:
    // `valueKind`: the argument kind of the event's value, or nothing for an event without one.
    explicit BindingList(std::optional<ArgumentKind> valueKind) : valueKind_(valueKind) {}

    // Returns why the binding was refused (the loader reports it with file and path), or
    // nothing when it was added.
    std::optional<std::string> Add(Binding binding);
    const std::vector<Binding>& bindings() const { return bindings_; }
    bool empty() const { return bindings_.empty(); }

    // Calls the bindings present when it began; those whose target is gone are skipped.
    // `eventValue` is what dynamic bindings pass (ignored when the event carries none).
    void Invoke(const HandlerArgument& eventValue) const;

    // After a tree is copied: targets and object arguments inside it now name the copies.
    void Remap(const CopyMap& map);

private:
    std::optional<ArgumentKind> valueKind_;
    std::vector<Binding> bindings_;
};

}  // namespace overmatch
