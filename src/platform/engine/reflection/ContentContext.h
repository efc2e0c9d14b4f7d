#pragma once
// The state of reading one content file: where the reader is (file, object path, field path),
// the errors found so far, and the references to resolve once every object of the file
// exists. Field readers report through it and never throw.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace overmatch {

class GameObject;
class World;
class KindRegistry;

struct ContentError {
    std::string file;
    std::string object;  // path of the object within the file, empty for file-level errors
    std::string field;   // field path within the component, empty when not about a field
    std::string message;
    // A warning reports something that loads and runs but is likely a mistake (a debugging
    // switch left on); it does not fail a check.
    bool warning = false;
    std::string ToString() const;
};

// A template that a file names, by a placement or a template field, and where: what a check
// follows to find templates that would spawn copies of one another without end.
struct TemplateUse {
    std::string name;
    std::string object;
    std::string field;
};

class ContentContext {
public:
    ContentContext(World& world, const KindRegistry& kinds, std::string file,
                   std::vector<ContentError>& errors)
        : world_(world), kinds_(kinds), file_(std::move(file)), errors_(errors) {}

    World& world() const { return world_; }
    const KindRegistry& kinds() const { return kinds_; }
    const std::string& file() const { return file_; }

    void Error(std::string message);
    std::size_t errorCount() const { return errors_.size(); }

    // Where the reader is; restored when the scope ends.
    class ObjectScope {
    public:
        ObjectScope(ContentContext& c, std::string path)
            : c_(c), saved_(std::exchange(c.object_, std::move(path))) {}
        ~ObjectScope() { c_.object_ = std::move(saved_); }
        ObjectScope(const ObjectScope&) = delete;
        ObjectScope& operator=(const ObjectScope&) = delete;

    private:
        ContentContext& c_;
        std::string saved_;
    };
    class FieldScope {
    public:
        FieldScope(ContentContext& c, std::string_view part) : c_(c), size_(c.field_.size()) {
            if (!c.field_.empty() && !part.empty() && part.front() != '[') c.field_ += '.';
            c.field_ += part;
        }
        ~FieldScope() { c_.field_.resize(size_); }
        FieldScope(const FieldScope&) = delete;
        FieldScope& operator=(const FieldScope&) = delete;

    private:
        ContentContext& c_;
        std::size_t size_;
    };
    const std::string& objectPath() const { return object_; }

    // A reference by path ("Canvas/Panel/Button", from a root of this file), resolved once every
    // object exists. `assign` gets the object (never null) and returns an error text, or "" when
    // it took it.
    void DeferReference(std::string path, std::function<std::string(GameObject&)> assign);
    // A check that needs the whole pack (templates, the build list) before it can run.
    void DeferCheck(std::function<std::string()> check);

    // Objects of the file by path, for resolving references. Duplicate paths are ambiguous.
    void IndexObject(const std::string& path, GameObject& object);
    // The one object at `path` once the file's objects are indexed, or null with `problem` set.
    GameObject* FindIndexed(const std::string& path, std::string& problem) const;
    void ResolveReferences();
    void RunChecks();

    // Names the pack knows, for checks of template and scene names.
    void SetKnownTemplates(const std::vector<std::string>* names) { templates_ = names; }
    void SetKnownScenes(const std::vector<std::string>* names) { scenes_ = names; }
    bool KnowsTemplate(std::string_view name) const;
    bool KnowsScene(std::string_view name) const;
    bool HasTemplateList() const { return templates_ != nullptr; }
    bool HasSceneList() const { return scenes_ != nullptr; }

    // Records that the file names template `name` at the current object and field.
    void NoteTemplateUse(std::string name) { uses_.push_back(TemplateUse{std::move(name), object_, field_}); }
    const std::vector<TemplateUse>& templateUses() const { return uses_; }

private:
    struct Pending {
        std::string file, object, field, path;
        std::function<std::string(GameObject&)> assign;
    };
    struct Check {
        std::string object, field;
        std::function<std::string()> check;
    };

    World& world_;
    const KindRegistry& kinds_;
    std::string file_;
    std::vector<ContentError>& errors_;
    std::string object_;
    std::string field_;
    std::vector<Pending> pending_;
    std::vector<Check> checks_;
    std::unordered_map<std::string, std::vector<GameObject*>> index_;
    std::vector<TemplateUse> uses_;
    const std::vector<std::string>* templates_ = nullptr;
    const std::vector<std::string>* scenes_ = nullptr;
};

}  // namespace overmatch
