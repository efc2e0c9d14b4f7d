#pragma once
// The world: every object and component, the frame loop, time, the scheduler, routines,
// scenes, templates, the random source, input, the log, device services and the program-run
// statics. Many worlds can live in one process; nothing of the game is global.
//
// One frame, in order:
//   0. frame services (platform services with their own clock, in unscaled time); when the
//      game is suspended the frame ends after them and after the deferred destroys
//   1. pending scene activation (a load requested earlier switches scenes here)
//   2. pending starts, first in first out; starts made pending during the pass run in it
//   3. physics steps: as many fixed steps of 0.02 s of game time as the scaled time owes
//      (at most kMaxFixedStepsPerFrame; time owed beyond that is dropped, and logged)
//      (FixedUpdate, then the bodies move and trigger/collision hooks fire); none at scale 0
//   4. Update ticks
//   5. delayed calls that are due and were scheduled before this frame began
//   6. routines whose wait is over
//   7. LateUpdate ticks
//   8. deferred destroys
// Ticks walk the components counted at the start of the walk: what is added during it
// waits for the next frame; what is removed during it is skipped.
//
// A suspended game is what a phone does while another activity (a full-screen advert) covers
// it: frames pass and unscaled time passes, but game time stands still (deltaTime is 0) and no
// start, physics step, tick, delayed call, routine or scene activation runs.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/ComponentPool.h"
#include "platform/engine/core/FindIndex.h"
#include "platform/engine/core/FrameServiceList.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Input.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/ProgramState.h"
#include "platform/engine/core/RoutineRunner.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/Scheduler.h"
#include "platform/engine/core/SlotTable.h"
#include "platform/engine/core/TickLists.h"
#include "platform/engine/core/TreeCopier.h"
#include "platform/engine/math/IndexedList.h"
#include "platform/engine/math/Random.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace overmatch {

class DeviceServices;
class Physics;

class World {
public:
    explicit World(std::uint64_t seed = 0);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- objects ----
    // A new, active object in the active scene (under `parent` when given).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A new object in no scene: templates and scene objects being built. Its hooks run only
    // once AttachToScene puts it into the world.
    GameObject& CreateDetached(std::string name, GameObject* parent = nullptr);
    void AttachToScene(GameObject& detachedRoot);

    // Destroys at the end of the frame (hooks first: deactivation, then destroy).
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void Destroy(GameObject& object, double seconds);

    // A deep copy of `original` (a template or a live object) at a position and rotation.
    // Its creation and activation hooks have run when this returns. A copy spawned from the
    // hooks of copies being spawned more than kMaxSpawnNesting deep is made inactive instead
    // (no hook of it runs) and the refusal is logged: a template whose hooks spawn it again
    // would otherwise recurse until the stack overflows.
    GameObject& Instantiate(const GameObject& original);
    GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);
    static constexpr int kMaxSpawnNesting = 32;

    // A deep copy that stays detached (no hooks run): content places template copies in a
    // scene being built this way.
    GameObject& CopyDetached(const GameObject& original);
    // Frees a detached tree that never joined the world (a scene that failed to load).
    void DiscardDetached(GameObject& detachedRoot);

    // Keeps an object (its root) through scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // By a path of names from a root of the loaded scenes; inactive objects are found too.
    GameObject* Find(std::string_view path) const;
    // The roots of the loaded scenes, in the order they became roots. The list holds until the
    // roots next change (an object made, destroyed at once or reparented): a walk that may change
    // them goes over a copy, or over ids resolved again, as the scene unload does.
    const std::vector<GameObject*>& Roots() const {
        roots_.Compact();
        return roots_.items();
    }

    // Enabled components, on objects active in the hierarchy, of kind T (or derived from it).
    template <typename T>
    std::vector<T*> FindObjectsOfType() {
        std::vector<T*> out;
        finds_.ForEachOfType<T>([&](Component* c) {
            out.push_back(static_cast<T*>(c));
            return true;
        });
        return out;
    }
    template <typename T>
    T* FindObjectOfType() {
        T* found = nullptr;
        finds_.ForEachOfType<T>([&](Component* c) {
            found = static_cast<T*>(c);
            return false;
        });
        return found;
    }

    // The first enabled component on an object active in the hierarchy whose kind is named
    // `kindName` (exactly that kind, not derived ones), or null. For callers that know a kind
    // only by its content name, as bindings do; the cost grows with the number of kinds.
    Component* FindObjectOfKind(std::string_view kindName) const { return finds_.FirstOfKind(kindName); }

    // The templates that scenes and code spawn by name.
    void AddTemplate(GameObject& detachedRoot);
    GameObject* FindTemplate(std::string_view name) const;

    // ---- frame loop and time ----
    void Step(int frames = 1);
    // Runs as many whole frames as `seconds` of unscaled time take.
    void Advance(double seconds);

    double frameDuration() const { return frameDuration_; }
    void SetFrameDuration(double seconds);
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);
    float deltaTime() const { return deltaTime_; }  // this frame's scaled time
    double time() const { return time_; }           // game time: scaled seconds so far
    double unscaledTime() const { return unscaledTime_; }
    std::uint64_t frameCount() const { return frameCount_; }

    // Suspends or resumes the game from the next frame on (see the top of this file).
    void SetGameSuspended(bool suspended) { gameSuspended_ = suspended; }
    bool gameSuspended() const { return gameSuspended_; }
    // A service added during the services' pass first runs in the next frame; one removed
    // during it is skipped.
    void AddFrameService(FrameService& service) { frameServices_.Add(service); }
    void RemoveFrameService(FrameService& service) { frameServices_.Remove(service); }
    static constexpr double kFixedStep = 0.02;
    // A frame runs at most this many fixed steps (20 s of game time). Without a bound, a huge
    // frame length or time scale would loop for ever: subtracting one step from a vast owed
    // time changes nothing.
    static constexpr int kMaxFixedStepsPerFrame = 1000;
    // Sums of frame times carry rounding; a due time this close counts as reached. Far below
    // one frame even at a time scale of 1e-7.
    static constexpr double kTimeEpsilon = 1e-12;
    // A scene unload destroys what its objects' destroy hooks create, and what those create in
    // turn, up to this depth; hooks that create without end would otherwise hang the switch.
    static constexpr int kMaxUnloadPasses = 100;

    // ---- services ----
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return scenes_; }
    // Moves on with every scene switch, so that what is read once per scene can tell a new one.
    int sceneSerial() const { return sceneSerial_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    Log& log() { return log_; }
    Physics& physics() { return *physics_; }
    DeviceServices& device() { return *device_; }
    void SetDevice(std::unique_ptr<DeviceServices> device);
    ProgramState& programState() { return state_; }
    template <typename T>
    T& State() {
        return state_.Get<T>();
    }

    Object* Resolve(Id id) const { return slots_.Resolve(id); }
    Component* ResolveComponent(Id id) const { return slots_.ResolveComponent(id); }
    GameObject* ResolveGameObject(Id id) const { return slots_.ResolveGameObject(id); }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class SceneManager;
    friend class Scheduler;
    friend class RoutineRunner;
    friend class TreeCopier;

    template <typename T>
    void Register(T& object) {
        object.world_ = this;
        object.id_ = slots_.Add(object);
    }
    GameObject& NewObject(std::string name, GameObject* parent, int scene);
    // The shape of this object's tree changes: the copy plans of it and of the objects above
    // it no longer match it.
    static void DropCopyPlans(GameObject& object);

    // Lifecycle dispatch: the one place hooks are called from.
    void SetActive(GameObject& object, bool value);
    void RefreshHierarchy(GameObject& object);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void WakeComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void SetComponentEnabled(Component& component, bool value);
    void RunPendingStarts();

    void Reparent(GameObject& object, GameObject* newParent, bool worldPositionStays);
    void SetSceneRecursive(GameObject& object, int scene);
    void AddRoot(GameObject& object) { roots_.Add(object); }
    void RemoveRoot(GameObject& object) { roots_.Remove(object); }

    void SweepDestroys();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void CallOnDestroy(GameObject& object);
    void Release(GameObject& object);
    void Recycle(std::unique_ptr<GameObject> object);
    void UnloadSceneObjects();

    void RunFrame();

    SlotTable slots_;
    // Declared before the objects so that it outlives every component it holds.
    ComponentPool components_;
    std::vector<std::unique_ptr<GameObject>> storage_;
    // Freed objects, emptied, for the next ones made (see Recycle).
    std::vector<std::unique_ptr<GameObject>> spareObjects_;
    static constexpr std::size_t kMaxSpareObjects = 256;
    // Destroying a root leaves a hole here rather than moving the others; Roots() closes them.
    mutable IndexedList<GameObject, &GameObject::rootIndex_> roots_;
    std::map<std::string, Ref<GameObject>, std::less<>> templates_;

    TickLists ticks_;
    std::vector<Id> startQueue_;
    std::vector<Id> destroyQueue_;

    FindIndex finds_;
    TreeCopier copier_{*this};

    double frameDuration_ = 1.0 / 60.0;
    float timeScale_ = 1.0f;
    float deltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    std::uint64_t frameCount_ = 0;
    int sceneSerial_ = 0;
    int spawnNesting_ = 0;  // Instantiate calls under way, each inside the hooks of the one before
    bool gameSuspended_ = false;
    // Declared before the program-run state, whose services remove themselves on destruction.
    FrameServiceList frameServices_;

    Log log_;
    Random random_;
    Input input_;
    ProgramState state_;
    Scheduler scheduler_;
    RoutineRunner routines_;
    SceneManager scenes_{*this};
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<DeviceServices> device_;
};

}  // namespace overmatch
