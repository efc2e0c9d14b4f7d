#pragma once
// A reference to a template by its name, as catalogues and other data records hold it. The
// name is resolved against the world's templates only when a copy is to be spawned, so a
// record can be read before its templates are authored; an empty name refers to none.
// Authored in content as the template's name ("" or null for none), checked against the
// pack's templates.

#include "platform/engine/reflection/FieldTraits.h"

#include <string>
#include <utility>

namespace overmatch {

class GameObject;
class World;

class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    bool IsNone() const { return name_.empty(); }

    // The template, or null when none is named or the world has no template by that name.
    GameObject* Resolve(World& world) const;

    bool operator==(const TemplateRef&) const = default;

private:
    std::string name_;
};

template <>
struct FieldTraits<TemplateRef> {
    static constexpr bool kAuthored = true;
    static bool Read(const Json& j, TemplateRef& out, ContentContext& c) {
        if (j.is_null()) {
            out = TemplateRef{};
            return true;
        }
        std::string name;
        if (!FieldTraits<std::string>::Read(j, name, c)) return false;
        if (!name.empty()) c.NoteTemplateUse(name);
        if (!name.empty() && c.HasTemplateList()) {
            const ContentContext* context = &c;
            c.DeferCheck([name, context]() -> std::string {
                return context->KnowsTemplate(name) ? "" : "template '" + name + "' is not in the pack";
            });
        }
        out = TemplateRef(std::move(name));
        return true;
    }
    static Json Write(const TemplateRef& v) { return v.name(); }
    static constexpr bool kHoldsNoReference = true;
    static void Remap(TemplateRef&, const CopyMap&) {}
};

}  // namespace overmatch
