/*
 * Walks a field list over one erased instance, running whichever operations each FieldInfo has
 * set; a record nested in a field comes back through these same functions with its own list.
 */
#include "platform/engine/reflection/FieldTraits.h"

#include "platform/engine/reflection/FieldInfo.h"

#include <algorithm>

namespace overmatch {

bool ReadFields(const Json& j, void* target, const std::vector<FieldInfo>& fields, ContentContext& c,
                std::span<const std::string_view> reserved) {
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
        auto f =
            std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& fi) { return fi.name == key; });
        ContentContext::FieldScope scope(c, key);
        if (f == fields.end()) {
            c.Error("unknown field");
            ok = false;
            continue;
        }
        // Tested before `read`, which is null for a live field too, so the author gets the more
        // exact message.
        if (f->live) {
            c.Error("this field is running state that the game keeps; content cannot set it");
            ok = false;
            continue;
        }
        if (!f->read) {
            c.Error("this field cannot be set from content");
            ok = false;
            continue;
        }
        // The read stands left of `&& ok` so that it still runs after an earlier failure: one pass
        // reports every bad key, and fields that did read keep their new values.
        ok = f->read(target, it.value(), c) && ok;
    }
    return ok;
}

Json WriteFields(const void* source, const std::vector<FieldInfo>& fields) {
    Json out = Json::object();
    for (const auto& f : fields) {
        // A live field has `write` set as well, so only the flag keeps it out.
        if (f.write && !f.live) out[f.name] = f.write(source);
    }
    return out;
}

void RemapFields(void* target, const std::vector<FieldInfo>& fields, const CopyMap& map) {
    for (const auto& f : fields) {
        if (f.remap) f.remap(target, map);
    }
}

}  // namespace overmatch
