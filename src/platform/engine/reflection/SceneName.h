#pragma once
// A field that names a scene of the build list ("Menus", "StoryOne_Levels"). Content checks
// the name against build.json, so a typo is found before a player taps the button.

#include "platform/engine/reflection/FieldTraits.h"

#include <string>

namespace overmatch {

struct SceneName {
    std::string value;

    SceneName() = default;
    SceneName(std::string name) : value(std::move(name)) {}
    SceneName(const char* name) : value(name) {}
    operator const std::string&() const { return value; }
    bool empty() const { return value.empty(); }
    bool operator==(const SceneName&) const = default;
};

template <>
struct FieldTraits<SceneName> {
    static constexpr bool kAuthored = true;
    static bool Read(const Json& j, SceneName& out, ContentContext& c) {
        if (!FieldTraits<std::string>::Read(j, out.value, c)) return false;
        if (c.HasSceneList()) {
            std::string name = out.value;
            const ContentContext* context = &c;
            c.DeferCheck([name, context]() -> std::string {
                return context->KnowsScene(name) ? "" : "scene '" + name + "' is not in build.json";
            });
        }
        return true;
    }
    static Json Write(const SceneName& v) { return v.value; }
    static constexpr bool kHoldsNoReference = true;
    static void Remap(SceneName&, const CopyMap&) {}
};

}  // namespace overmatch
