// A node of the retained UI tree: a named rectangle placed relative to its parent, with ordered
// children (drawn in order, later ones on top) and optional parts. Coordinates are canvas units
// with y downward; a node's local space has its origin at its rectangle's top-left corner.
#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/geometry.h"
#include "host/ui/parts.h"

namespace Zorvello::Host {

class Canvas;

class Node : public std::enable_shared_from_this<Node> {
    struct Key {};

public:
    Node(Key, std::string name, Canvas* canvas, Node* parent);
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string name;
    bool active = true;
    // The rect transform. Anchors are fractions of the parent's rectangle; the anchored
    // position moves the pivot from the anchors' reference point; `size` is added to the span
    // of the anchors (it is the size itself when both anchors coincide).
    Vec2 anchorMin{0, 0};
    Vec2 anchorMax{0, 0};
    Vec2 pivot{0, 0};
    Vec2 position{0, 0};
    Vec2 size{0, 0};
    Vec2 scale{1, 1};
    float rotation = 0;    // degrees about the pivot, counter-clockwise on screen
    bool raycast = false;  // a pointer target
    // Children are cut off at this rectangle and only hit inside it.
    bool clip = false;

    std::optional<Image> image;
    std::unique_ptr<Text> text;
    std::unique_ptr<Press> press;
    std::unique_ptr<ScrollView> scrollView;
    std::unique_ptr<Handlers> handlers;

    // Parts, created on first use.
    Image& GetImage();
    Text& GetText();
    Press& GetPress();
    Handlers& GetHandlers();

    // Tree.
    Node* AddChild(std::string childName);
    Node* Parent() const { return parent_; }
    Canvas* GetCanvas() const { return canvas_; }
    std::size_t ChildCount() const { return children_.size(); }
    Node* Child(std::size_t i) const { return children_[i].get(); }
    Node* Find(std::string_view childName) const;  // a direct child
    Node* FindPath(std::string_view path) const;   // child names separated by '/'
    void SetAsLastSibling();
    void SetSiblingIndex(std::size_t index);
    // Puts these children after all the others, in this order, in one pass over the list: the
    // order that SetAsLastSibling on each in turn gives (a node listed twice goes where it was
    // listed last). Nodes that are not children of this one are left alone.
    void MoveToEnd(std::span<Node* const> moved);
    // Detaches at once (with every descendant); the memory is freed at the end of the frame.
    void Destroy();
    void DestroyChildren();
    bool Destroyed() const { return destroyed_; }
    NodeHandle Handle() { return NodeHandle(weak_from_this()); }
    // Active itself and through every ancestor.
    bool ActiveInTree() const;

    // Placement helpers: a rectangle anchored at the parent's top-left corner, or stretched
    // over the whole parent.
    void SetRect(float x, float y, float w, float h);
    void Stretch();

    // Results of the last layout.
    const Affine& World() const { return world_; }  // local -> screen pixels
    Vec2 RectSize() const { return rectSize_; }
    RectF ScreenBounds() const;  // axis-aligned, in pixels
    Vec2 ScreenCenter() const { return world_.Apply(rectSize_ * 0.5f); }
    Vec2 ScreenToLocal(Vec2 screen) const { return world_.Inverse().Apply(screen); }
    bool ContainsScreenPoint(Vec2 screen) const;

private:
    friend class Canvas;
    void MarkDestroyed();
    void LayOut(const Affine& parentWorld, Vec2 parentSize);

    Canvas* canvas_;
    Node* parent_;
    std::vector<std::shared_ptr<Node>> children_;
    bool destroyed_ = false;
    // Scratch for MoveToEnd: the node's place in the list being moved, npos when not in it.
    std::size_t moveRank_ = std::numeric_limits<std::size_t>::max();
    Affine world_;
    Vec2 rectSize_;
};

inline Node* NodeHandle::Get() const {
    std::shared_ptr<Node> node = node_.lock();
    return node && !node->Destroyed() ? node.get() : nullptr;
}

}  // namespace Zorvello::Host
