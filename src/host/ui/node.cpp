/*
 * Keeps a tree of UI nodes in which a parent owns its children, and turns anchors, pivot and size
 * into a rectangle and a local-to-screen transform. LayOut runs from parent to child and stores
 * world_ and rectSize_; the bounds and hit queries read those, so they answer for the last layout,
 * not for fields changed since. Destroy flags a whole subtree, hands its top node to the canvas
 * and unlinks it.
 */
#include "host/ui/node.h"

#include <algorithm>

#include "host/log.h"
#include "host/ui/canvas.h"
#include "host/ui/scroll.h"

namespace Zorvello::Host {

Node::Node(Key, std::string nodeName, Canvas* canvas, Node* parent)
    : name(std::move(nodeName)), canvas_(canvas), parent_(parent) {}

Image& Node::GetImage() {
    if (!image) image.emplace();
    return *image;
}

Text& Node::GetText() {
    if (!text) text = std::make_unique<Text>();
    return *text;
}

Press& Node::GetPress() {
    if (!press) press = std::make_unique<Press>();
    return *press;
}

Handlers& Node::GetHandlers() {
    if (!handlers) handlers = std::make_unique<Handlers>();
    return *handlers;
}

Node* Node::AddChild(std::string childName) {
    if (destroyed_) LogWarning("A child " + childName + " was added to destroyed node " + name);
    children_.push_back(std::make_shared<Node>(Key{}, std::move(childName), canvas_, this));
    // Keeps a live-looking node from hanging under a destroyed one: handles to it give null and
    // ActiveInTree is false.
    if (destroyed_) children_.back()->destroyed_ = true;
    return children_.back().get();
}

Node* Node::Find(std::string_view childName) const {
    for (const auto& child : children_) {
        if (child->name == childName) return child.get();
    }
    return nullptr;
}

// Takes one name per turn: "a/b" finds "a" here, then "b" below it. An empty path gives this node,
// and a missing step ends the walk with null.
Node* Node::FindPath(std::string_view path) const {
    const Node* node = this;
    while (node && !path.empty()) {
        const std::size_t slash = path.find('/');
        node = node->Find(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Node*>(node);
}

void Node::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->children_.size() - 1);
}

void Node::SetSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    auto it =
        std::find_if(list.begin(), list.end(), [this](const auto& c) { return c.get() == this; });
    const auto from = static_cast<std::size_t>(it - list.begin());
    index = std::min(index, list.size() - 1);
    // Rotating shifts only the nodes between the two places. In A B C D, moving A to 2 gives B C A
    // D, and moving D to 1 gives A D B C.
    if (from < index) {
        std::rotate(it, it + 1, list.begin() + static_cast<std::ptrdiff_t>(index) + 1);
    } else if (from > index) {
        std::rotate(list.begin() + static_cast<std::ptrdiff_t>(index), it, it + 1);
    }
}

// Ranks the listed children, closes the gaps they leave, then appends them by rank. With children
// A B C D and the list C, A, C, the ranks are A 1 and C 2, so the result is B D A C.
void Node::MoveToEnd(std::span<Node* const> moved) {
    constexpr std::size_t none = std::numeric_limits<std::size_t>::max();
    std::size_t marked = 0;
    for (std::size_t i = 0; i < moved.size(); ++i) {
        Node* node = moved[i];
        if (!node || node->parent_ != this) continue;
        if (node->moveRank_ == none) ++marked;
        node->moveRank_ = i;
    }
    if (marked == 0) return;
    // Kept across calls so that a frame that reorders allocates nothing.
    static std::vector<std::shared_ptr<Node>> tail;
    tail.resize(moved.size());
    std::size_t kept = 0;
    for (auto& child : children_) {
        if (child->moveRank_ == none) {
            if (&children_[kept] != &child) children_[kept] = std::move(child);
            ++kept;
            continue;
        }
        const std::size_t rank = child->moveRank_;
        // Ranks must be back at none after each call, or the next one would take this child for a
        // listed one.
        child->moveRank_ = none;
        tail[rank] = std::move(child);
    }
    children_.resize(kept);
    for (auto& node : tail) {
        if (node) children_.push_back(std::move(node));
    }
    tail.clear();
}

void Node::MarkDestroyed() {
    destroyed_ = true;
    for (auto& child : children_) child->MarkDestroyed();
}

void Node::Destroy() {
    if (destroyed_) return;
    if (!parent_) {
        LogWarning("The canvas root cannot be destroyed");
        return;
    }
    MarkDestroyed();
    auto& list = parent_->children_;
    auto it =
        std::find_if(list.begin(), list.end(), [this](const auto& c) { return c.get() == this; });
    // The owning pointer goes to the canvas before the slot is erased; erasing first could free
    // this node while its own method still runs.
    canvas_->Bury(std::move(*it));
    list.erase(it);
    parent_ = nullptr;
}

// Each Destroy removes the last child from the list, which ends the loop. A child already marked
// would return early and stay, so the guard also prevents an endless loop.
void Node::DestroyChildren() {
    if (destroyed_) return;  // already detached together with every descendant
    while (!children_.empty()) children_.back()->Destroy();
}

bool Node::ActiveInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->active || n->destroyed_) return false;
    }
    return true;
}

void Node::SetRect(float x, float y, float w, float h) {
    anchorMin = anchorMax = pivot = {0, 0};
    position = {x, y};
    size = {w, h};
}

void Node::Stretch() {
    anchorMin = pivot = {0, 0};
    anchorMax = {1, 1};
    position = size = {0, 0};
}

RectF Node::ScreenBounds() const {
    const Vec2 corners[4] = {world_.Apply({0, 0}), world_.Apply({rectSize_.x, 0}),
                             world_.Apply(rectSize_), world_.Apply({0, rectSize_.y})};
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Node::ContainsScreenPoint(Vec2 screen) const {
    // A zero determinant means the transform has no inverse, which ScreenToLocal needs.
    if (world_.a * world_.d - world_.b * world_.c == 0) return false;  // scaled to nothing
    const Vec2 p = ScreenToLocal(screen);
    return p.x >= 0 && p.y >= 0 && p.x < rectSize_.x && p.y < rectSize_.y;
}

// Example across: parent 200 wide, anchors 0 and 1, size -20, pivot 0.5, position 0. The span is
// 200, the width 180, the reference 100 and the local pivot 90, so an unrotated, unscaled node
// starts at 10. rectSize_ must be set before ClampScroll, which reads it, and the clamp must
// precede the children, whose placement uses the corrected offset.
void Node::LayOut(const Affine& parentWorld, Vec2 parentSize) {
    const Vec2 span{(anchorMax.x - anchorMin.x) * parentSize.x,
                    (anchorMax.y - anchorMin.y) * parentSize.y};
    rectSize_ = {span.x + size.x, span.y + size.y};
    const Vec2 reference{anchorMin.x * parentSize.x + span.x * pivot.x,
                         anchorMin.y * parentSize.y + span.y * pivot.y};
    const Vec2 pivotLocal{pivot.x * rectSize_.x, pivot.y * rectSize_.y};
    world_ = parentWorld * Affine::Place(reference + position, pivotLocal, rotation, scale);
    if (scrollView) ClampScroll(*this);  // the content may have shrunk since the last frame
    for (auto& child : children_) {
        if (child->active) child->LayOut(world_, rectSize_);
    }
}

}  // namespace Zorvello::Host
