/*
 * Collects errors, references and checks while a content file is read, noting the object and field
 * current at that moment. Objects must be indexed before ResolveReferences runs, since it looks
 * targets up by path in that index. Resolving and checking add to the same caller-owned error
 * list, then empty their own queues.
 */
#include "platform/engine/reflection/ContentContext.h"

#include <algorithm>

namespace overmatch {

std::string ContentError::ToString() const {
    // Gives, say, "warning: a.json: object 'Door': field 'speed': too large"; an empty object or
    // field drops out.
    std::string s = warning ? "warning: " + file : file;
    if (!object.empty()) s += ": object '" + object + "'";
    if (!field.empty()) s += ": field '" + field + "'";
    return s + ": " + message;
}

void ContentContext::Error(std::string message) {
    errors_.push_back(ContentError{file_, object_, field_, std::move(message)});
}

void ContentContext::DeferReference(std::string path, std::function<std::string(GameObject&)> assign) {
    pending_.push_back(Pending{file_, object_, field_, std::move(path), std::move(assign)});
}

void ContentContext::DeferCheck(std::function<std::string()> check) {
    checks_.push_back(Check{object_, field_, std::move(check)});
}

void ContentContext::IndexObject(const std::string& path, GameObject& object) {
    // Duplicates are kept, not overwritten, so that FindIndexed can tell an ambiguous path and
    // count its objects.
    index_[path].push_back(&object);
}

GameObject* ContentContext::FindIndexed(const std::string& path, std::string& problem) const {
    auto it = index_.find(path);
    if (it == index_.end()) {
        problem = "reference '" + path + "' resolves to nothing";
        return nullptr;
    }
    if (it->second.size() > 1) {
        problem = "reference '" + path + "' is ambiguous: " + std::to_string(it->second.size()) +
                  " objects have that path";
        return nullptr;
    }
    return it->second.front();
}

void ContentContext::ResolveReferences() {
    for (auto& p : pending_) {
        std::string problem;
        // A failed lookup skips assign and leaves its reason in problem. assign must not defer
        // another reference, as growing pending_ would invalidate this loop.
        if (GameObject* target = FindIndexed(p.path, problem)) problem = p.assign(*target);
        if (!problem.empty()) errors_.push_back(ContentError{p.file, p.object, p.field, problem});
    }
    pending_.clear();
}

void ContentContext::RunChecks() {
    for (auto& c : checks_) {
        std::string problem = c.check();
        if (!problem.empty()) errors_.push_back(ContentError{file_, c.object, c.field, problem});
    }
    checks_.clear();
}

bool ContentContext::KnowsTemplate(std::string_view name) const {
    // Also false when no list was set; HasTemplateList tells the two cases apart.
    return templates_ && std::find(templates_->begin(), templates_->end(), name) != templates_->end();
}

bool ContentContext::KnowsScene(std::string_view name) const {
    return scenes_ && std::find(scenes_->begin(), scenes_->end(), name) != scenes_->end();
}

}  // namespace overmatch
