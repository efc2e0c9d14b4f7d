/*
 * Keeps the whole tree in one array whose nodes refer to each other by index, so the links survive
 * when the array grows. Freed slots form a list and are reused first. Moving a leaf is a removal
 * and a new insertion under the same index; a change below the root is followed by a walk upwards
 * that rotates and refits. Every inner node has exactly two children, which removal and rotation
 * both rely on.
 */
#include "platform/engine/physics/AabbTree.h"

#include <algorithm>
#include <cstdlib>

namespace overmatch {

// Growing the array may relocate the nodes, so no Node reference may be held across this call;
// indices stay good.
std::int32_t AabbTree::Allocate() {
    if (free_ == kNone) {
        nodes_.emplace_back();
        return static_cast<std::int32_t>(nodes_.size() - 1);
    }
    const std::int32_t i = free_;
    free_ = At(i).parent;
    At(i) = Node{};
    return i;
}

// Clears the slot before linking it, since the reset would wipe the link kept in parent.
void AabbTree::Free(std::int32_t i) {
    At(i) = Node{};
    At(i).parent = free_;
    At(i).height = -1;
    free_ = i;
}

// The box must be set before InsertLeaf, which reads it to choose a place. The returned index
// stays the item's handle until Remove, because rotations relink nodes without renumbering them.
std::int32_t AabbTree::Insert(Collider* item, const Aabb& bounds) {
    const std::int32_t leaf = Allocate();
    At(leaf).box = bounds.Grown(kMargin);
    At(leaf).item = item;
    InsertLeaf(leaf);
    return leaf;
}

// Unlinking comes first: Free overwrites the parent link that RemoveLeaf follows.
void AabbTree::Remove(std::int32_t leaf) {
    RemoveLeaf(leaf);
    Free(leaf);
}

void AabbTree::Move(std::int32_t leaf, const Aabb& bounds) {
    // With a margin of 0.1, a collider shifted by 0.05 since its box was made costs only this
    // test, while one shifted by 0.2 is reinserted. Bounds that shrink keep the old, larger box.
    if (At(leaf).box.Contains(bounds)) return;
    RemoveLeaf(leaf);
    At(leaf).box = bounds.Grown(kMargin);
    InsertLeaf(leaf);
}

void AabbTree::InsertLeaf(std::int32_t leaf) {
    if (root_ == kNone) {
        root_ = leaf;
        At(leaf).parent = kNone;
        return;
    }
    // Down the tree to the sibling whose union with the new box costs least, counting what
    // the enlargement of every node on the way costs.
    const Aabb box = At(leaf).box;
    std::int32_t i = root_;
    while (!At(i).IsLeaf()) {
        const Node& n = At(i);
        const float area = n.box.HalfArea();
        const float combined = Aabb::Union(n.box, box).HalfArea();
        // For a unit cube and an equal cube beside it, the union is 2 by 1 by 1 with half area 5,
        // so stopping here costs 10 and going down inherits 2 * (5 - 3) = 4. A leaf child whose
        // union also has half area 5 costs 9 and is entered.
        const float here = 2 * combined;
        const float inherited = 2 * (combined - area);
        auto descend = [&](std::int32_t c) {
            const Aabb& cb = At(c).box;
            const float grown = Aabb::Union(cb, box).HalfArea();
            // Pairing with a leaf creates a node of the full united area; an inner child is
            // charged only for its growth, as the search can continue below it.
            return At(c).IsLeaf() ? grown + inherited : grown - cb.HalfArea() + inherited;
        };
        const float left = descend(n.left);
        const float right = descend(n.right);
        if (here < left && here < right) break;
        i = left <= right ? n.left : n.right;
    }

    const std::int32_t sibling = i;
    const std::int32_t oldParent = At(sibling).parent;
    // The loop's node reference is out of scope by now, so this allocation may move the array.
    const std::int32_t parent = Allocate();
    At(parent).parent = oldParent;
    At(parent).box = Aabb::Union(box, At(sibling).box);
    // The new leaf has height 0, so the sibling is at least as tall and decides the height.
    At(parent).height = At(sibling).height + 1;
    At(parent).left = sibling;
    At(parent).right = leaf;
    At(sibling).parent = parent;
    At(leaf).parent = parent;
    if (oldParent == kNone) {
        root_ = parent;
    } else if (At(oldParent).left == sibling) {
        At(oldParent).left = parent;
    } else {
        At(oldParent).right = parent;
    }
    Refit(At(leaf).parent);
}

// The parent would be left with one child, so the sibling takes its place and the parent's slot is
// freed. The leaf keeps its slot and a stale parent link, which the caller must free or reinsert.
void AabbTree::RemoveLeaf(std::int32_t leaf) {
    if (leaf == root_) {
        root_ = kNone;
        return;
    }
    const std::int32_t parent = At(leaf).parent;
    const std::int32_t grandParent = At(parent).parent;
    const std::int32_t sibling = At(parent).left == leaf ? At(parent).right : At(parent).left;
    if (grandParent == kNone) {
        root_ = sibling;
        At(sibling).parent = kNone;
        Free(parent);
        return;
    }
    (At(grandParent).left == parent ? At(grandParent).left : At(grandParent).right) = sibling;
    At(sibling).parent = grandParent;
    Free(parent);
    Refit(grandParent);
}

void AabbTree::Refit(std::int32_t i) {
    while (i != kNone) {
        // Balance compares the children's heights, which is why the walk goes bottom up. It may
        // put another node in this position, so the walk continues from the index it returns.
        i = Balance(i);
        Node& n = At(i);
        n.box = Aabb::Union(At(n.left).box, At(n.right).box);
        n.height = 1 + std::max(At(n.left).height, At(n.right).height);
        i = n.parent;
    }
}

std::int32_t AabbTree::Balance(std::int32_t a) {
    // These references stay valid to the end because a rotation only relinks existing nodes.
    Node& A = At(a);
    if (A.IsLeaf() || A.height < 2) return a;
    const std::int32_t b = A.left;
    const std::int32_t c = A.right;
    const int balance = At(c).height - At(b).height;
    if (std::abs(balance) < 2) return a;

    // The deeper child `up` takes a's place; a keeps the shallower child and takes the lower
    // of up's two children, and up keeps the taller.
    const std::int32_t up = balance > 0 ? c : b;
    const std::int32_t stays = balance > 0 ? b : c;
    Node& U = At(up);
    const std::int32_t f = U.left;
    const std::int32_t g = U.right;
    U.left = a;
    U.parent = A.parent;
    A.parent = up;
    if (U.parent == kNone) {
        root_ = up;
    } else if (At(U.parent).left == a) {
        At(U.parent).left = up;
    } else {
        At(U.parent).right = up;
    }
    // Example: b has height 0 and c height 2, with children of heights 1 and 0. c rises and keeps
    // the child of height 1, a takes b and the other, and the subtree's height drops from 3 to 2.
    const bool fTaller = At(f).height > At(g).height;
    const std::int32_t taller = fTaller ? f : g;
    const std::int32_t lower = fTaller ? g : f;
    U.right = taller;
    A.left = stays;
    A.right = lower;
    At(lower).parent = a;
    // a is now below up, so its box and height must be ready before up's are worked out from them.
    A.box = Aabb::Union(At(stays).box, At(lower).box);
    A.height = 1 + std::max(At(stays).height, At(lower).height);
    U.box = Aabb::Union(A.box, At(taller).box);
    U.height = 1 + std::max(A.height, At(taller).height);
    return up;
}

void AabbTree::Query(const Aabb& box, std::vector<Collider*>& out) const {
    if (root_ == kNone) return;
    std::vector<std::int32_t>& stack = stack_;
    // The stack is shared by all queries of this tree and keeps its capacity. Working only above
    // base lets a query started from a Raycast visit leave the outer walk's entries alone; it also
    // means one thread at a time. Results are appended to out, which is not cleared.
    const std::size_t base = stack.size();
    stack.push_back(root_);
    while (stack.size() > base) {
        const Node& n = At(stack.back());
        stack.pop_back();
        if (!n.box.Overlaps(box)) continue;
        if (n.IsLeaf()) {
            out.push_back(n.item);
            continue;
        }
        stack.push_back(n.left);
        stack.push_back(n.right);
    }
}

}  // namespace overmatch
