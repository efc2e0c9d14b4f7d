/*
 * Owns a set of objects and drives them frame by frame, from creation through activation, start
 * and ticks to destruction. Objects sit in storage_ and are looked up by id, since a hook may free
 * or move whatever a walk is about to visit. Changes of active state go through RefreshHierarchy,
 * which compares the wanted state with the current one and calls Activate or Deactivate. Destroy
 * requests wait in a queue until the frame's sweep, then DestroyNow runs the hooks and Release
 * frees the memory. RunFrame fixes the order of all this, and edits to a tree drop the copy plans
 * that Instantiate reuses.
 */
#include "platform/engine/core/World.h"

#include "platform/engine/core/CopyPlan.h"
#include "platform/engine/core/NullDevice.h"
#include "platform/engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace overmatch {

// A free function, so a caller needs just a declaration of World and not its full definition.
Object* ResolveObject(const World* world, Id id) { return world->Resolve(id); }

// The device starts as a NullDevice, so device() has something to return before SetDevice is
// called.
World::World(std::uint64_t seed)
    : random_(seed), physics_(std::make_unique<Physics>(*this)), device_(std::make_unique<NullDevice>()) {}

World::~World() {
    // Live objects leave with their hooks, as when the application quits.
    while (!roots_.empty()) DestroyNow(*roots_.items().back());
    // Comes after the loop above, whose hooks may still use routines, and before the remaining
    // objects are freed.
    routines_.Clear();
    // What is left has no place among the roots, such as templates and other detached trees.
    // Release frees a whole tree and runs no hooks, so climb to the top first: freeing a child
    // alone would leave its parent pointing at it.
    while (!storage_.empty()) {
        GameObject* o = storage_.back().get();
        while (o->parent()) o = o->parent();
        Release(*o);
    }
}

// ---- registration ----

GameObject& World::NewObject(std::string name, GameObject* parent, int scene) {
    // Takes an emptied object from the spares when there is one, and allocates otherwise.
    std::unique_ptr<GameObject> owned;
    if (spareObjects_.empty()) {
        owned.reset(new GameObject());
    } else {
        owned = std::move(spareObjects_.back());
        spareObjects_.pop_back();
    }
    GameObject& o = *owned;
    o.name_ = std::move(name);
    // Release uses this index to take the object out of storage_ without a search.
    o.storageIndex_ = storage_.size();
    storage_.push_back(std::move(owned));
    Register(o);
    // A child takes its parent's scene, and the scene argument counts for roots alone.
    if (parent) {
        o.scene_ = parent->scene_;
        o.transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&o.transform_);
    } else {
        o.scene_ = scene;
        // A detached root stays out of roots_, so neither Find nor a scene unload meets it.
        if (scene != GameObject::kDetachedScene) AddRoot(o);
    }
    return o;
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    if (parent) DropCopyPlans(*parent);
    GameObject& o = NewObject(std::move(name), parent, sceneSerial_);
    // Under a detached or inactive parent this leaves the new object inactive in the hierarchy,
    // and it wakes when the parent does.
    RefreshHierarchy(o);
    return o;
}

GameObject& World::CreateDetached(std::string name, GameObject* parent) {
    // A detached object under a live parent would break the rule that a tree is wholly detached or
    // wholly live. The caller is owed a reference, so the object is made anyway, as a root.
    if (parent && !parent->IsDetached()) {
        log_.Error("CreateDetached: parent '{}' is a live object; the new object is made a detached root",
                   parent->name());
        parent = nullptr;
    }
    if (parent) DropCopyPlans(*parent);
    return NewObject(std::move(name), parent, GameObject::kDetachedScene);
}

void World::AttachToScene(GameObject& root) {
    if (!root.IsDetached() || root.parent()) {
        log_.Error("AttachToScene: '{}' is not a detached root", root.name());
        return;
    }
    // The scene is set before the refresh, because RefreshHierarchy holds a detached root
    // inactive.
    SetSceneRecursive(root, sceneSerial_);
    AddRoot(root);
    RefreshHierarchy(root);
}

void World::SetSceneRecursive(GameObject& object, int scene) {
    object.scene_ = scene;
    for (Transform* child : object.transform_.children_) SetSceneRecursive(child->gameObject(), scene);
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    // Giving a detached tree the persistent scene would make it count as live without being in
    // roots_ or having been activated.
    if (root->IsDetached()) return;
    SetSceneRecursive(*root, GameObject::kPersistentScene);
}

// For "A/B/C" the head "A" is matched against root names and "B/C" is left to Transform::Find.
// Roots may share a name: if the first "A" has no "B/C", the next one is tried.
GameObject* World::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (GameObject* root : roots_.items()) {
        // Entries can be null, as a destroyed root leaves a hole. Roots waiting to be destroyed
        // are passed over too.
        if (!root || root->destroyPending_ || root->name_ != head) continue;
        if (slash == std::string_view::npos) return root;
        if (Transform* t = root->transform_.Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

void World::AddTemplate(GameObject& detachedRoot) {
    if (!detachedRoot.IsDetached()) {
        log_.Error("AddTemplate: '{}' is a live object, not a template", detachedRoot.name());
        return;
    }
    // Keyed by the name at this moment: a later rename does not move the entry, and a second
    // template of the same name replaces the first.
    templates_[detachedRoot.name()] = Ref<GameObject>(detachedRoot);
}

GameObject* World::FindTemplate(std::string_view name) const {
    // The map compares with std::less<>, so the lookup builds no std::string from the view.
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second.Get();
}

// ---- activation ----

// Hooks may add, remove or reparent while a walk runs: walks go over snapshots of the
// components (GameObject::ComponentIds) and of the children, and resolve each identity again
// before use.
namespace {
std::vector<Id> ChildIds(const GameObject& object) {
    std::vector<Id> ids;
    ids.reserve(object.transform().childCount());
    for (Transform* t : object.transform().children()) ids.push_back(t->gameObject().id());
    return ids;
}
}  // namespace

// Under an inactive parent this just records the wish, which takes effect when the parent becomes
// active.
void World::SetActive(GameObject& object, bool value) {
    if (object.destroying_ || object.activeSelf_ == value) return;
    object.activeSelf_ = value;
    RefreshHierarchy(object);
}

void World::RefreshHierarchy(GameObject& object) {
    // A root has no parent to ask, so being in a scene stands in for an active parent.
    bool parentActive = object.parent() ? object.parent()->activeInHierarchy_ : !object.IsDetached();
    bool should = object.activeSelf_ && parentActive && !object.destroying_;
    // Stopping when nothing changes keeps the hooks to one run per real transition.
    if (should == object.activeInHierarchy_) return;
    if (should) {
        Activate(object);
    } else {
        Deactivate(object);
    }
}

// Pre-order: the object's components in order (each woken, then enabled), then its children.
// A hook that deactivates the object ends the walk of it; the rest of that hook still runs.
void World::Activate(GameObject& object) {
    // Set before the hooks, so that they see the object as active and a deactivation from inside
    // one is noticed.
    object.activeInHierarchy_ = true;
    for (Id id : object.ComponentIds()) {
        if (!object.activeInHierarchy_) return;
        Component* c = ResolveComponent(id);
        if (!c || c->destroyPending_) continue;
        WakeComponent(*c);
        // The live_ test matters when Awake switches the component off and on again:
        // SetComponentEnabled has then enabled it already, and OnEnable must not run twice.
        if (object.activeInHierarchy_ && c->enabled_ && !c->live_) EnableComponent(*c);
    }
    for (Id id : ChildIds(object)) {
        if (!object.activeInHierarchy_) return;
        GameObject* child = ResolveGameObject(id);
        // A hook may have moved the child elsewhere, in which case its new parent decides its
        // state.
        if (child && child->parent() == &object) RefreshHierarchy(*child);
    }
}

void World::Deactivate(GameObject& object) {
    object.activeInHierarchy_ = false;
    for (Id id : object.ComponentIds()) {
        Component* c = ResolveComponent(id);
        if (!c) continue;
        // Rises for disabled components too. Switching off a single component through
        // SetComponentEnabled leaves it unchanged.
        ++c->epoch_;
        // A hook has activated the object again, so the components not yet reached must stay
        // enabled.
        if (object.activeInHierarchy_) return;
        if (c->live_) DisableComponent(*c);
    }
    for (Id id : ChildIds(object)) {
        if (object.activeInHierarchy_) return;
        GameObject* child = ResolveGameObject(id);
        if (child && child->parent() == &object && child->activeInHierarchy_) Deactivate(*child);
    }
}

void World::WakeComponent(Component& c) {
    if (c.awoken_) return;
    // Set before the call, so that an Awake that toggles its own object cannot be entered again.
    // The flag also decides whether OnDestroy is owed later.
    c.awoken_ = true;
    c.Awake();
}

// The component is registered before OnEnable runs, so a hook that disables it at once finds
// everything in place to undo.
void World::EnableComponent(Component& c) {
    c.live_ = true;
    finds_.Add(c);
    // Ticks wait until Start has run. A component not yet started is queued instead, and
    // startPending_ keeps it from being queued twice when it is switched off and on before the
    // pass.
    if (c.started_) {
        ticks_.Add(c);
    } else if (!c.startPending_) {
        c.startPending_ = true;
        startQueue_.push_back(c.id());
    }
    c.OnEnable();
}

// A queued start stays in the queue, and RunPendingStarts skips it if the component is still not
// live.
void World::DisableComponent(Component& c) {
    c.live_ = false;
    ticks_.Remove(c);
    finds_.Remove(c);
    c.OnDisable();
}

void World::SetComponentEnabled(Component& c, bool value) {
    if (c.enabled_ == value || c.destroyPending_) return;
    c.enabled_ = value;
    // Before Awake, or on an inactive object, the flag alone is enough, since Activate reads it
    // later.
    if (!c.gameObject_->activeInHierarchy_ || !c.awoken_) return;
    if (value && !c.live_) {
        EnableComponent(c);
    } else if (!value && c.live_) {
        DisableComponent(c);
    }
}

void World::RunPendingStarts() {
    // Start may enable other components and so grow the queue. Indexing with the size read afresh
    // survives the reallocation and runs the additions in this same pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = ResolveComponent(startQueue_[i]);
        if (!c) continue;
        // Cleared even when the start is skipped, so that enabling the component later can queue
        // it again.
        c->startPending_ = false;
        if (!c->live_ || c->started_) continue;
        // Set before Start, so that a component re-enabled inside it goes to the ticks and not
        // back into the queue.
        c->started_ = true;
        c->Start();
        if (c->live_) ticks_.Add(*c);
    }
    startQueue_.clear();
}

// ---- hierarchy ----

void World::Reparent(GameObject& object, GameObject* newParent, bool worldPositionStays) {
    if (newParent == object.parent() || newParent == &object) return;
    // A cycle would make the walks up to the root loop without end.
    if (newParent && newParent->transform_.IsChildOf(object.transform_)) {
        log_.Error("SetParent: '{}' cannot be put under its own descendant '{}'", object.name(),
                   newParent->name());
        return;
    }
    if (newParent && newParent->IsDetached() != object.IsDetached()) {
        log_.Error("SetParent: '{}' and '{}' are not both templates or both live", object.name(),
                   newParent->name());
        return;
    }
    // Must precede the unlinking, because it climbs through the old parents, whose plans include
    // this object.
    DropCopyPlans(object);
    // Read while the old parent still applies, for restoring below.
    Vec3 position = object.transform_.position();
    Quat rotation = object.transform_.rotation();
    if (Transform* old = object.transform_.parent_) {
        auto& siblings = old->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &object.transform_));
    } else {
        RemoveRoot(object);
    }
    object.transform_.parent_ = newParent ? &newParent->transform_ : nullptr;
    if (newParent) {
        newParent->transform_.children_.push_back(&object.transform_);
        DropCopyPlans(*newParent);
        // Moving under a persistent root thus makes the whole subtree persistent. Moving out to
        // the top level keeps the scene it had.
        if (!object.IsDetached()) SetSceneRecursive(object, newParent->scene_);
    } else if (!object.IsDetached()) {
        AddRoot(object);
    }
    // Position and rotation are restored, but scale is not. Without this the local values stay and
    // the object shifts with its new parent.
    if (worldPositionStays) {
        object.transform_.SetPosition(position);
        object.transform_.SetRotation(rotation);
    }
    object.transform_.Changed();
    // The new parent may differ in active state, so hooks can run before this returns.
    RefreshHierarchy(object);
}

// ---- destruction ----

void World::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    // Dropped now and not at the sweep, so a copy made later in the frame does not reuse a plan
    // from before the request.
    DropCopyPlans(object);
    destroyQueue_.push_back(object.id());
}

void World::Destroy(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    DropCopyPlans(*component.gameObject_);
    destroyQueue_.push_back(component.id());
}

void World::Destroy(GameObject& object, double seconds) {
    // Due in game time: 2 seconds at a time scale of 0.5 take 4 unscaled seconds. Negative or NaN
    // delays become 0.
    scheduler_.ScheduleDestroy(object.id(), time_ + std::max(0.0, seconds));
}

void World::SweepDestroys() {
    // Destroy hooks may destroy more; those are swept in the same pass.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        // An id that resolves to neither kind was already freed, for example along with its
        // parent.
        if (Component* c = ResolveComponent(destroyQueue_[i])) {
            DestroyComponentNow(*c);
        } else if (GameObject* o = ResolveGameObject(destroyQueue_[i])) {
            DestroyNow(*o);
        }
    }
    destroyQueue_.clear();
}

void World::DestroyNow(GameObject& object) {
    if (object.destroying_) return;
    // The whole subtree is marked before any hook runs, so that no hook can activate part of it
    // again. The list grows during the loop, hence the index.
    std::vector<GameObject*> walk{&object};
    for (std::size_t i = 0; i < walk.size(); ++i) {
        walk[i]->destroying_ = true;
        walk[i]->destroyPending_ = true;
        for (Transform* t : walk[i]->transform_.children_) walk.push_back(&t->gameObject());
    }
    // Every disable hook this causes in the subtree comes before the first OnDestroy.
    if (object.activeInHierarchy_) Deactivate(object);
    CallOnDestroy(object);
    if (Transform* p = object.transform_.parent_) {
        // Climbs from the parent, so it has to happen while the object still knows it.
        DropCopyPlans(p->gameObject());
        auto& siblings = p->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &object.transform_));
        object.transform_.parent_ = nullptr;
    } else {
        RemoveRoot(object);
    }
    Release(object);
}

void World::CallOnDestroy(GameObject& object) {
    for (const auto& c : object.components_) {
        // A component that was never woken gets no OnDestroy. Clearing the flag first keeps the
        // hook from running twice.
        if (c->awoken_) {
            c->awoken_ = false;
            c->OnDestroy();
        }
    }
    for (Id id : ChildIds(object)) {
        if (GameObject* child = ResolveGameObject(id)) CallOnDestroy(*child);
    }
}

// Frees a tree without calling hooks; DestroyNow has run them beforehand, and detached trees have
// none due.
void World::Release(GameObject& object) {
    while (!object.transform_.children_.empty()) {
        GameObject& child = object.transform_.children_.back()->gameObject();
        // The link is cut on both sides before the recursion, so the child does not reach back
        // into a parent being freed.
        object.transform_.children_.pop_back();
        child.transform_.parent_ = nullptr;
        Release(child);
    }
    if (!object.transform_.parent_) RemoveRoot(object);
    for (const auto& c : object.components_) {
        ticks_.Remove(*c);
        finds_.Remove(*c);
        slots_.Free(c->id());
    }
    slots_.Free(object.id());
    std::size_t index = object.storageIndex_;
    // Fills the gap with the last object. With five stored, freeing index 1 moves the object at 4
    // to 1 and updates its index. The order of storage_ is therefore not the order of creation.
    if (index != storage_.size() - 1) {
        std::swap(storage_[index], storage_.back());
        storage_[index]->storageIndex_ = index;
    }
    std::unique_ptr<GameObject> freed = std::move(storage_.back());
    storage_.pop_back();
    Recycle(std::move(freed));
}

// An object freed is made afresh in place but keeps the room of its component list, its
// children and its name: the copies of a template spawned and freed over and over then make
// their objects without allocating.
void World::Recycle(std::unique_ptr<GameObject> object) {
    // With the spares full, returning destroys the object through its unique_ptr.
    if (spareObjects_.size() >= kMaxSpareObjects) return;
    GameObject& o = *object;
    // Components go while their object is still whole; the emptied list keeps its capacity.
    o.components_.clear();
    std::vector<ComponentPtr> components = std::move(o.components_);
    std::vector<Transform*> children = std::move(o.transform_.children_);
    children.clear();
    std::string name = std::move(o.name_);
    name.clear();
    // Rebuilding in the same memory resets the flags, links and id, while the unique_ptr's address
    // stays valid.
    o.~GameObject();
    ::new (&o) GameObject();
    o.components_ = std::move(components);
    o.transform_.children_ = std::move(children);
    o.name_ = std::move(name);
    spareObjects_.push_back(std::move(object));
}

void World::DestroyComponentNow(Component& c) {
    if (c.live_) DisableComponent(c);
    if (c.awoken_) {
        c.awoken_ = false;
        c.OnDestroy();
    }
    ticks_.Remove(c);
    finds_.Remove(c);
    slots_.Free(c.id());
    DropCopyPlans(*c.gameObject_);
    auto& list = c.gameObject_->components_;
    // Searched for after the hooks, which may have changed the list. The component must not be
    // used once erased.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void World::UnloadSceneObjects() {
    // An object that a deactivation or destroy hook creates here belongs to the scene being
    // unloaded and goes with it: each pass destroys what the hooks of the one before created.
    std::vector<Id> doomed;
    for (int pass = 0;; ++pass) {
        doomed.clear();
        for (GameObject* root : roots_.items()) {
            // Testing roots is enough, because a child shares its root's scene.
            if (root && root->scene_ != GameObject::kPersistentScene && !root->destroying_) {
                doomed.push_back(root->id());
            }
        }
        if (doomed.empty()) return;
        // Checked after collecting, so the message can give the number left. Passes 0 to 99
        // destroy, and the one after gives up.
        if (pass == kMaxUnloadPasses) break;
        for (Id id : doomed) {
            // Resolved again, since hooks may have put one doomed root under another that is
            // already gone.
            if (GameObject* o = ResolveGameObject(id)) DestroyNow(*o);
        }
    }
    // Destroying without the hooks would leave what their activation registered (physics
    // bodies) behind, so the last ones stay.
    log_.Error(
        "scene unload: destroy hooks were still creating objects after {} passes; the {} they created last "
        "stay",
        kMaxUnloadPasses, doomed.size());
}

// ---- copies ----

void World::DropCopyPlans(GameObject& object) {
    // A plan covers a whole subtree, so a change here outdates those of all objects above.
    for (GameObject* o = &object; o; o = o->parent()) o->copyPlan_.reset();
}

GameObject& World::Instantiate(const GameObject& original) {
    return Instantiate(original, original.transform_.position(), original.transform_.rotation());
}

// A root keeps its plan for the next copy; a plan of a part of a tree would not hear of changes
// made elsewhere in it, so such a copy plans afresh.
GameObject& World::CopyDetached(const GameObject& original) {
    if (original.parent()) return copier_.Copy(CopyPlan(original));
    // Built at the first copy and reused until DropCopyPlans clears it.
    if (!original.copyPlan_) original.copyPlan_ = std::make_unique<CopyPlan>(original);
    return copier_.Copy(*original.copyPlan_);
}

void World::DiscardDetached(GameObject& detachedRoot) {
    if (!detachedRoot.IsDetached() || detachedRoot.parent()) {
        log_.Error("DiscardDetached: '{}' is not a detached root", detachedRoot.name());
        return;
    }
    Release(detachedRoot);
}

GameObject& World::Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
    GameObject& copy = CopyDetached(original);
    // A detached parent is ignored and the copy becomes a root of the active scene.
    if (parent && !parent->gameObject().IsDetached()) {
        copy.transform_.parent_ = &parent->gameObject().transform_;
        parent->children_.push_back(&copy.transform_);
        DropCopyPlans(parent->gameObject());
        SetSceneRecursive(copy, parent->gameObject().scene_);
    } else {
        SetSceneRecursive(copy, sceneSerial_);
        AddRoot(copy);
    }
    // Placed before activation, so that the hooks see the final position and rotation.
    copy.transform_.SetPosition(position);
    copy.transform_.SetRotation(rotation);
    // With 32 calls under way, each inside the hooks of the one before, the next copy stays
    // inactive. The refresh below then has nothing to do, which ends the recursion.
    if (spawnNesting_ >= kMaxSpawnNesting) {
        log_.Error(
            "Instantiate: '{}' is spawned from the hooks of {} copies being spawned; it is left inactive "
            "(does a template spawn copies of itself?)",
            original.name(), spawnNesting_);
        copy.activeSelf_ = false;
    }
    // Restores the count on leaving, even when a hook throws.
    struct Nesting {
        int& depth;
        explicit Nesting(int& d) : depth(d) { ++depth; }
        ~Nesting() { --depth; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
    } nesting(spawnNesting_);
    RefreshHierarchy(copy);
    return copy;
}

// ---- frame loop ----

void World::SetFrameDuration(double seconds) {
    // Written as a negation so that NaN is refused as well.
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        log_.Error("frame duration must be a positive number of seconds, not {}", seconds);
        return;
    }
    frameDuration_ = seconds;
}

void World::SetTimeScale(float scale) {
    if (!(scale >= 0) || !std::isfinite(scale)) {
        log_.Error("time scale must be zero or positive, not {}", scale);
        return;
    }
    timeScale_ = scale;
}

void World::Step(int frames) {
    for (int i = 0; i < frames; ++i) RunFrame();
}

void World::Advance(double seconds) {
    if (!(seconds > 0)) return;
    // Rounds up to whole frames: at 1/60 s, 0.11 s is 6.6 frames and runs 7. The small subtraction
    // stops a quotient a hair above 6 from costing a seventh frame.
    const double frames = std::ceil(seconds / frameDuration_ - 1e-9);
    // Converting a double beyond the range of int is undefined, so huge and infinite spans stop
    // here.
    if (!(frames <= static_cast<double>(std::numeric_limits<int>::max()))) {
        log_.Error("cannot advance {} seconds: more frames than can be counted", seconds);
        return;
    }
    Step(static_cast<int>(frames));
}

void World::RunFrame() {
    ++frameCount_;
    scheduler_.BeginFrame();
    // The frame's unscaled time counts from its start, so that services and the game agree on it.
    unscaledTime_ += frameDuration_;
    input_.BeginFrame();
    // Runs before the suspension test, so a service that suspends or resumes the game affects this
    // very frame.
    if (!frameServices_.empty()) frameServices_.Run(*this);
    if (gameSuspended_) {
        deltaTime_ = 0.0f;
        // Destroys already requested still happen, while delayed ones wait for game time to move.
        SweepDestroys();
        ticks_.Compact();
        if (!frameServices_.empty()) frameServices_.RunEnd(*this);
        return;
    }
    scenes_.ProcessPending();
    RunPendingStarts();

    // Time is summed in double: float sums drift enough to drop a fixed step now and then.
    const double scaled = frameDuration_ * timeScale_;
    deltaTime_ = static_cast<float>(scaled);
    // Advanced before the fixed steps, so FixedUpdate hooks already see the time of the whole
    // frame.
    time_ += scaled;
    fixedAccumulator_ += scaled;
    int fixedSteps = 0;
    // The remainder carries over. At 1/60 s per frame the first frame owes no step and the next
    // five run one each, as 0.1 s holds 5 steps. The sixth lands on 0.02 give or take rounding,
    // which the epsilon absorbs.
    while (fixedAccumulator_ + kTimeEpsilon >= kFixedStep) {
        if (fixedSteps == kMaxFixedStepsPerFrame) {
            log_.Warning("a frame owed {:.6g} s of fixed steps beyond its {} steps; that time is dropped",
                         fixedAccumulator_, kMaxFixedStepsPerFrame);
            // Cleared so that the excess does not burden the frames that follow.
            fixedAccumulator_ = 0.0;
            break;
        }
        fixedAccumulator_ -= kFixedStep;
        ticks_.Run<kTickFixed>();
        physics_->Step(kFixedStep);
        ++fixedSteps;
    }

    ticks_.Run<kTickUpdate>();
    scheduler_.RunDue(*this, time_);
    routines_.ResumeDue(*this);
    ticks_.Run<kTickLate>();
    // After the late ticks, so an object destroyed during the frame remains usable until here.
    SweepDestroys();
    ticks_.Compact();
    if (!frameServices_.empty()) frameServices_.RunEnd(*this);
}

void World::SetDevice(std::unique_ptr<DeviceServices> device) {
    // Null keeps the current device, so device() has one to return. A replacement destroys the old
    // one at once, and references to it end there.
    if (device) device_ = std::move(device);
}

}  // namespace overmatch
