#pragma once
// The broadphase: a dynamic tree of boxes around the colliders, so that a query visits the
// colliders near what it asks about instead of all of them. Each leaf's box is its collider's
// bounds grown by a margin, so a collider that moves a little stays in its leaf; one that
// leaves its box is taken out and put back where it now fits best, and the tree rotates nodes
// to stay balanced. What a query finds comes in the tree's order, which depends on the order
// of insertions and moves: callers put the results in an order of their own.

#include "platform/engine/math/Ray.h"
#include "platform/engine/physics/Aabb.h"

#include <cstdint>
#include <vector>

namespace overmatch {

class Collider;

class AabbTree {
public:
    static constexpr std::int32_t kNone = -1;
    // How far a leaf's box reaches beyond its collider's bounds.
    static constexpr float kMargin = 0.1f;

    // A new leaf for `item` with `bounds`; returns its handle.
    std::int32_t Insert(Collider* item, const Aabb& bounds);
    void Remove(std::int32_t leaf);
    // The collider's bounds are now `bounds`; the leaf moves only when they leave its box.
    void Move(std::int32_t leaf, const Aabb& bounds);

    // Every item whose leaf box overlaps `box`.
    void Query(const Aabb& box, std::vector<Collider*>& out) const;
    // Calls `visit(item)` with every item whose leaf box the ray meets within the distance
    // `visit` returns (it starts at `maxDistance`; a nearest-hit search shortens it).
    template <typename F>
    void Raycast(const Ray& ray, float maxDistance, F&& visit) const;

    bool empty() const { return root_ == kNone; }
    // The longest path from the root to a leaf: a measure of how well balanced it is.
    int height() const { return root_ == kNone ? 0 : nodes_[static_cast<std::size_t>(root_)].height; }

private:
    struct Node {
        Aabb box;
        Collider* item = nullptr;
        std::int32_t parent = kNone;  // the next free node while on the free list
        std::int32_t left = kNone, right = kNone;
        int height = 0;  // 0 for a leaf, -1 while free
        bool IsLeaf() const { return left == kNone; }
    };

    Node& At(std::int32_t i) { return nodes_[static_cast<std::size_t>(i)]; }
    const Node& At(std::int32_t i) const { return nodes_[static_cast<std::size_t>(i)]; }
    std::int32_t Allocate();
    void Free(std::int32_t i);
    void InsertLeaf(std::int32_t leaf);
    void RemoveLeaf(std::int32_t leaf);
    // Rotates at `a` when one side is two or more levels deeper; returns the subtree's root.
    std::int32_t Balance(std::int32_t a);
    // Refits boxes and heights from `i` up to the root, balancing on the way.
    void Refit(std::int32_t i);

    std::vector<Node> nodes_;
    std::int32_t root_ = kNone;
    std::int32_t free_ = kNone;
    mutable std::vector<std::int32_t> stack_;
};

template <typename F>
void AabbTree::Raycast(const Ray& ray, float maxDistance, F&& visit) const {
    if (root_ == kNone) return;
    std::vector<std::int32_t>& stack = stack_;
    const Vec3 inverse = Aabb::InverseDirection(ray);
    const std::size_t base = stack.size();
    stack.push_back(root_);
    while (stack.size() > base) {
        const Node& n = At(stack.back());
        stack.pop_back();
        if (!n.box.HitBy(ray, inverse, maxDistance)) continue;
        if (n.IsLeaf()) {
            maxDistance = visit(n.item);
            continue;
        }
        stack.push_back(n.left);
        stack.push_back(n.right);
    }
}

}  // namespace overmatch
