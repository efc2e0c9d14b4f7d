#pragma once
// Something kept in step with a transform's place in the world, such as physics' copy of a
// collider's world shape: told whenever the transform or one of its parents moves, turns,
// scales or changes parent, so it can bring itself up to date when it is next read instead
// of recomputing on every read.

namespace overmatch {

class TransformObserver {
public:
    // Called inside the change; may not change transforms.
    virtual void OnTransformChanged() = 0;

protected:
    TransformObserver() = default;
    TransformObserver(const TransformObserver&) = default;
    TransformObserver& operator=(const TransformObserver&) = default;
    ~TransformObserver() = default;
};

}  // namespace overmatch
