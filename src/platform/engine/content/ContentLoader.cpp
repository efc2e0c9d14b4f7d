/*
 * Builds detached object trees from JSON. The file entry points read and parse within a size
 * bound, then pass the document to LoadScene or LoadTemplate. These walk it with the recursive
 * ReadObject, which creates an object or copies a template, applies its keys, and reads its
 * components and then its children. Most problems are noted without ending the walk, so one load
 * can report several. References and checks run after the walk, and if the error list has grown by
 * then, what was built is discarded.
 */
#include "platform/engine/content/ContentLoader.h"

#include "platform/engine/content/ContentFile.h"
#include "platform/engine/content/KindRegistry.h"
#include "platform/engine/core/World.h"
#include "platform/engine/reflection/FieldTraits.h"

#include <nlohmann/json.hpp>

#include <array>
#include <fstream>

namespace overmatch {

namespace {
// Keys that ReadComponents handles itself; ReadFields is given them next to the kind's own fields.
constexpr std::array<std::string_view, 2> kComponentKeys{"kind", "enabled"};
// A key missing from this list is reported as unknown, so a new object key must be added here as
// well as handled in ReadObject.
constexpr std::array<std::string_view, 9> kObjectKeys{
    "name", "template", "active", "tag", "position", "rotation", "scale", "components", "children"};
}  // namespace

ContentContext ContentLoader::MakeContext(const std::string& file, std::vector<ContentError>& errors) {
    ContentContext c(world_, kinds_, file, errors);
    c.SetKnownScenes(scenes_);
    c.SetKnownTemplates(templates_);
    return c;
}

std::optional<Json> ContentLoader::ReadJsonFile(const std::filesystem::path& path, const std::string& label,
                                                std::vector<ContentError>& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(ContentError{label, "", "", "cannot be read"});
        return std::nullopt;
    }
    std::string text;
    if (!ContentFile::ReadAll(in, text)) {
        errors.push_back(ContentError{label, "", "", ContentFile::TooLarge()});
        return std::nullopt;
    }
    // A read error ends ReadAll's loop just as the end of the file does, and it still returns
    // true. Without this test, a text cut short would go on to the parser.
    if (in.bad()) {
        errors.push_back(ContentError{label, "", "", "cannot be read"});
        return std::nullopt;
    }
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        errors.push_back(ContentError{label, "", "", std::string("is not valid JSON: ") + e.what()});
        return std::nullopt;
    }
}

std::optional<std::vector<GameObject*>> ContentLoader::LoadSceneFile(const std::filesystem::path& path,
                                                                     std::vector<ContentError>& errors) {
    const std::string label = path.filename().string();
    auto doc = ReadJsonFile(path, label, errors);
    if (!doc) return std::nullopt;
    return LoadScene(*doc, label, errors);
}

GameObject* ContentLoader::LoadTemplateFile(const std::filesystem::path& path,
                                            std::vector<ContentError>& errors,
                                            std::vector<TemplateUse>* uses) {
    const std::string label = path.filename().string();
    auto doc = ReadJsonFile(path, label, errors);
    if (!doc) return nullptr;
    GameObject* root = LoadTemplate(*doc, label, errors, uses);
    // The name is known only once the tree is built, so a mismatch has to discard a finished root.
    // By then `uses` is already filled.
    if (root && root->name() != path.stem().string()) {
        errors.push_back(ContentError{label, root->name(), "name",
                                      "a template is named after its file ('" + path.stem().string() + "')"});
        world_.DiscardDetached(*root);
        return nullptr;
    }
    return root;
}

std::optional<std::vector<GameObject*>> ContentLoader::LoadScene(const Json& doc, const std::string& file,
                                                                 std::vector<ContentError>& errors) {
    // The list may already hold problems of other files, so growth is what counts, not emptiness:
    // with 3 entries before and 3 after, this scene is good.
    const std::size_t before = errors.size();
    ContentContext c = MakeContext(file, errors);
    std::vector<GameObject*> roots;
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        c.Error("a scene file is an object with an \"objects\" array");
        return std::nullopt;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        // The load goes on after an unknown key, so the objects' problems are reported in the same
        // run; the key still fails the scene at the end.
        if (it.key() != "objects") c.Error("unknown key '" + it.key() + "'");
    }
    for (const Json& entry : doc["objects"]) {
        // A null root needs no handling here, since ReadObject has noted an error whenever it
        // returns null.
        if (GameObject* root = ReadObject(entry, nullptr, "", 0, c)) roots.push_back(root);
    }
    // Waits until all roots are read, so that a reference can lead to an object further down the
    // file.
    c.ResolveReferences();
    c.RunChecks();
    if (errors.size() != before) {
        for (GameObject* root : roots) world_.DiscardDetached(*root);
        return std::nullopt;
    }
    return roots;
}

GameObject* ContentLoader::LoadTemplate(const Json& doc, const std::string& file,
                                        std::vector<ContentError>& errors, std::vector<TemplateUse>* uses) {
    const std::size_t before = errors.size();
    ContentContext c = MakeContext(file, errors);
    GameObject* root = ReadObject(doc, nullptr, "", 0, c);
    c.ResolveReferences();
    c.RunChecks();
    // Handed over before the failure test, so the caller learns which templates the file names
    // even when it does not load.
    if (uses) *uses = c.templateUses();
    if (errors.size() != before) {
        if (root) world_.DiscardDetached(*root);
        return nullptr;
    }
    return root;
}

// Returns null only for problems found before an object exists. Later ones are noted in the
// context and the object is still returned, so its remaining keys and children get read too; the
// caller then discards the tree.
GameObject* ContentLoader::ReadObject(const Json& j, GameObject* parent, const std::string& parentPath,
                                      int depth, ContentContext& c) {
    if (!j.is_object()) {
        c.Error(std::string("an object entry must be a JSON object, found ") + j.type_name());
        return nullptr;
    }
    // Bounds the recursion. A root has depth 0, so with kMaxDepth at 64 the depths 0 to 63 pass
    // and a child at depth 64 is refused.
    if (depth >= kMaxDepth) {
        c.Error("objects are nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return nullptr;
    }
    std::string name;
    if (auto n = j.find("name"); n != j.end()) {
        if (!n->is_string() || n->get<std::string>().empty()) {
            c.Error("\"name\" must be a non-empty text");
            return nullptr;
        }
        name = n->get<std::string>();
        if (name.find('/') != std::string::npos) {
            ContentContext::ObjectScope scope(c, parentPath.empty() ? name : parentPath + "/" + name);
            ContentContext::FieldScope field(c, "name");
            c.Error(
                "a name must not hold '/': it joins the names of a path, so no path could name this object");
            return nullptr;
        }
    }
    GameObject* templ = nullptr;
    if (auto t = j.find("template"); t != j.end()) {
        if (!t->is_string()) {
            c.Error("\"template\" must be the name of a template");
            return nullptr;
        }
        const std::string templateName = t->get<std::string>();
        // The final name is not settled yet, so errors about the template show the template's name
        // when the entry gives none.
        const std::string& shown = name.empty() ? templateName : name;
        ContentContext::ObjectScope scope(c, parentPath.empty() ? shown : parentPath + "/" + shown);
        {
            // The use is noted before the lookup, so it is kept even if the lookup fails. The
            // inner block closes the field scope again, leaving errors below on the object itself.
            ContentContext::FieldScope field(c, "template");
            c.NoteTemplateUse(templateName);
        }
        templ = world_.FindTemplate(templateName);
        std::string problem;
        // The source is asked only when the world lacks the template. It may load another file and
        // so come back into ReadObject with a different context before it returns.
        if (!templ && templateSource_) templ = templateSource_(templateName, problem);
        if (!templ) {
            c.Error(problem.empty() ? "template '" + templateName + "' does not exist" : problem);
            return nullptr;
        }
        if (name.empty()) name = templ->name();
    }
    if (name.empty()) {
        c.Error("an object needs a \"name\"");
        return nullptr;
    }
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    ContentContext::ObjectScope scope(c, path);

    GameObject* o;
    if (templ) {
        // The copy is made without a parent and gets attached afterwards, while CreateDetached
        // takes the parent directly.
        o = &world_.CopyDetached(*templ);
        o->SetName(name);
        if (parent) o->transform().SetParent(&parent->transform(), false);
    } else {
        o = &world_.CreateDetached(name, parent);
    }

    // Runs after the copy is made, so values given here replace the template's. A value that
    // cannot be read is not applied. The keys name, template, components and children pass as
    // known and are handled outside this loop.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        ContentContext::FieldScope field(c, key);
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end()) {
            c.Error("unknown key");
        } else if (key == "active") {
            bool active = true;
            if (FieldTraits<bool>::Read(v, active, c)) o->SetActive(active);
        } else if (key == "tag") {
            std::string tag;
            if (FieldTraits<std::string>::Read(v, tag, c)) o->SetTag(tag);
        } else if (key == "position") {
            Vec3 p;
            if (FieldTraits<Vec3>::Read(v, p, c)) o->transform().SetLocalPosition(p);
        } else if (key == "rotation") {
            Quat q;
            if (FieldTraits<Quat>::Read(v, q, c)) o->transform().SetLocalRotation(q);
        } else if (key == "scale") {
            Vec3 s;
            if (FieldTraits<Vec3>::Read(v, s, c)) o->transform().SetLocalScale(s);
        }
    }
    // A template's copy arrives with its children; an authored object has none yet.
    IndexTree(*o, path, c);

    if (auto comps = j.find("components"); comps != j.end()) {
        ContentContext::FieldScope field(c, "components");
        if (!comps->is_array()) {
            c.Error("expected an array of components");
        } else {
            ReadComponents(*comps, *o, templ != nullptr, c);
        }
    }
    // Must come after IndexTree: each child indexes itself in its own ReadObject call, and
    // children attached earlier would be indexed a second time by the parent's walk.
    if (auto children = j.find("children"); children != j.end()) {
        if (!children->is_array()) {
            ContentContext::FieldScope field(c, "children");
            c.Error("expected an array of objects");
        } else {
            for (const Json& child : *children) ReadObject(child, o, path, depth + 1, c);
        }
    }
    return o;
}

void ContentLoader::IndexTree(GameObject& object, const std::string& path, ContentContext& c) {
    c.IndexObject(path, object);
    for (Transform* child : object.transform().children()) {
        IndexTree(child->gameObject(), path + "/" + child->gameObject().name(), c);
    }
}

// With overrideExisting, an entry changes the first component of its kind and adds one only if
// there is none: a \"Button\" entry on a copy that has a Button sets that Button's fields. Without
// it, each entry adds a component, so two entries of one kind ask for two.
void ContentLoader::ReadComponents(const Json& list, GameObject& object, bool overrideExisting,
                                   ContentContext& c) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        ContentContext::FieldScope index(c, "[" + std::to_string(i) + "]");
        if (!entry.is_object()) {
            c.Error("a component entry must be a JSON object");
            continue;
        }
        auto kindIt = entry.find("kind");
        if (kindIt == entry.end() || !kindIt->is_string()) {
            c.Error("a component entry needs a \"kind\"");
            continue;
        }
        const std::string kindName = kindIt->get<std::string>();
        const ComponentKind* kind = kinds_.Find(kindName);
        if (!kind) {
            c.Error("unknown component kind '" + kindName + "'");
            continue;
        }
        Component* component = nullptr;
        if (overrideExisting) {
            for (const auto& existing : object.components()) {
                // Kinds are compared by address, which relies on the component and the registry
                // sharing one ComponentKind object.
                if (&existing->kind() == kind) {
                    component = existing.get();
                    break;
                }
            }
        }
        if (!component) component = object.AddComponent(*kind);
        if (!component) {
            c.Error("component kind '" + kindName + "' cannot be made from content");
            continue;
        }
        if (auto en = entry.find("enabled"); en != entry.end()) {
            ContentContext::FieldScope field(c, "enabled");
            bool enabled = true;
            if (FieldTraits<bool>::Read(*en, enabled, c)) component->SetEnabled(enabled);
        }
        // Opened after \"enabled\" is read, so only the kind's own fields are reported under the
        // kind's name.
        ContentContext::FieldScope kindScope(c, kindName);
        ReadFields(entry, static_cast<Object*>(component), kind->fields, c, kComponentKeys);
    }
}

}  // namespace overmatch
