/*
 * Checks where laid-out nodes end up on screen, which node a pointer hits, and how the child list
 * changes when nodes are moved or destroyed. The geometry tests build a small tree under Root(),
 * call LayOut() and compare the result with numbers worked out by hand. Active flags and sibling
 * order are also checked without a fresh layout, because a change to them must take effect at
 * once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "ui_support.h"

namespace Zorvello::Host {
namespace {

// Anchors are fractions of the parent rectangle, with y growing downwards. The size is added to
// the span between the anchors, so a negative size makes a margin: a 200-wide span with -20 is 180
// wide.
struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size, scale;
    RectF expected;  // screen pixels
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LayoutCase; failures then name the case instead of dumping its bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.what;
}

class Anchors : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Anchors, GiveTheExpectedWorldRectangle) {
    const LayoutCase c = GetParam();
    // The parent is 200 x 100 at (10, 20); the canvas is one pixel per unit.
    Node* parent = Rect(Root(), "Parent", 10, 20, 200, 100);
    Node* child = parent->AddChild("Child");
    child->anchorMin = c.anchorMin;
    child->anchorMax = c.anchorMax;
    child->pivot = c.pivot;
    child->position = c.position;
    child->size = c.size;
    child->scale = c.scale;
    canvas_.LayOut();
    const RectF r = child->ScreenBounds();
    EXPECT_NEAR(r.x, c.expected.x, 1e-3) << c.what;
    EXPECT_NEAR(r.y, c.expected.y, 1e-3) << c.what;
    EXPECT_NEAR(r.w, c.expected.w, 1e-3) << c.what;
    EXPECT_NEAR(r.h, c.expected.h, 1e-3) << c.what;
}

// Traced from the parent's corners (10, 20) and (210, 120). Bottom-right: the pivot lands at (205,
// 115), and taking off the full 40 x 30 gives (165, 85). Scaled: the pivot stays at (60, 70) while
// 40 x 20 becomes 20 x 40, hence (50, 50). Mirrored: the rectangle runs left from x = 110 to 70,
// and the bounds still report a positive width.
INSTANTIATE_TEST_SUITE_P(
    Cases, Anchors,
    ::testing::Values(
        LayoutCase{
            "top-left corner", {0, 0}, {0, 0}, {0, 0}, {5, 7}, {40, 30}, {1, 1}, {15, 27, 40, 30}},
        LayoutCase{"centred on the parent",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {40, 30},
                   {1, 1},
                   {90, 55, 40, 30}},
        LayoutCase{"bottom-right, pivot at its own corner",
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-5, -5},
                   {40, 30},
                   {1, 1},
                   {165, 85, 40, 30}},
        LayoutCase{"stretched with a 10-unit margin",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-20, -20},
                   {1, 1},
                   {20, 30, 180, 80}},
        LayoutCase{"stretched across, anchored at the bottom",
                   {0, 1},
                   {1, 1},
                   {0.5f, 1},
                   {0, 0},
                   {0, 25},
                   {1, 1},
                   {10, 95, 200, 25}},
        LayoutCase{"right half, pivot ignored by the span",
                   {0.5f, 0},
                   {1, 1},
                   {0, 0},
                   {0, 0},
                   {0, 0},
                   {1, 1},
                   {110, 20, 100, 100}},
        LayoutCase{"scaled about a centre pivot",
                   {0, 0},
                   {0, 0},
                   {0.5f, 0.5f},
                   {50, 50},
                   {40, 20},
                   {0.5f, 2},
                   {50, 50, 20, 40}},
        LayoutCase{"mirrored about its left edge",
                   {0, 0},
                   {0, 0},
                   {0, 0},
                   {100, 0},
                   {40, 20},
                   {-1, 1},
                   {70, 20, 40, 20}}));

TEST_F(UiTest, RotationTurnsAboutThePivotCounterClockwise) {
    Node* n = Rect(Root(), "Needle", 0, 0, 100, 10);
    n->pivot = {0, 0.5f};
    n->position = {200, 300};
    n->rotation = 90;
    canvas_.LayOut();
    // The needle pointed right from (200, 300); a quarter turn counter-clockwise points it up.
    const Vec2 tip = n->World().Apply({100, 5});
    // World() takes points measured from the node's top-left corner, so (100, 5) is the middle of
    // the right edge, 100 units from the pivot. Y grows downwards, so up means 300 - 100 = 200; a
    // turn the other way would give 400.
    EXPECT_NEAR(tip.x, 200, 1e-3);
    EXPECT_NEAR(tip.y, 200, 1e-3);
}

class ScaledCanvas : public UiTest {
protected:
    // 780 / 390 gives two pixels per unit, so 1500 pixels of height are 750 units.
    ScaledCanvas() : UiTest(780, 1500) {}
};

TEST_F(ScaledCanvas, IsAlways390UnitsWideWithTheHeightFromTheAspect) {
    EXPECT_FLOAT_EQ(canvas_.Scale(), 2);
    EXPECT_FLOAT_EQ(canvas_.Size().x, 390);
    EXPECT_FLOAT_EQ(canvas_.Size().y, 750);
    Node* full = Root().AddChild("Full");
    full->Stretch();
    Node* box = Rect(*full, "Box", 10, 20, 30, 40);
    canvas_.LayOut();
    EXPECT_FLOAT_EQ(full->RectSize().y, 750);
    const RectF r = box->ScreenBounds();
    EXPECT_FLOAT_EQ(r.x, 20);
    EXPECT_FLOAT_EQ(r.y, 40);
    EXPECT_FLOAT_EQ(r.w, 60);
    EXPECT_FLOAT_EQ(r.h, 80);
    // Without a word from the app, the safe area is the whole drawable.
    EXPECT_EQ(canvas_.SafeArea().w, 780);
    EXPECT_EQ(canvas_.SafeArea().h, 1500);
}

TEST_F(ScaledCanvas, ASafeAreaChildKeepsClearOfNotchAndBars) {
    canvas_.SetSafeArea({0, 60, 780, 1380});  // 60 pixels off the top and the bottom
    Node* safe = Root().AddChild("Safe area");
    canvas_.FitToSafeArea(*safe);
    Node* corner = Rect(*safe, "Corner", 0, 0, 10, 10);
    canvas_.LayOut();
    // The safe area is given in pixels and RectSize() is in units: 1380 / 2 = 690. The bounds are
    // pixels again, ending at 60 + 1380 = 1440.
    EXPECT_FLOAT_EQ(safe->RectSize().x, 390);
    EXPECT_FLOAT_EQ(safe->RectSize().y, 690);
    EXPECT_FLOAT_EQ(corner->ScreenBounds().y, 60);
    EXPECT_FLOAT_EQ(safe->ScreenBounds().y + safe->ScreenBounds().h, 1440);
}

TEST_F(UiTest, InactiveSubtreesAreNeitherDrawnNorHit) {
    Node* panel = Target(Root(), "Panel", 0, 0, 100, 100);
    panel->GetImage().color = {1, 0, 0, 1};
    Node* inner = Target(*panel, "Inner", 10, 10, 20, 20);
    canvas_.LayOut();
    EXPECT_EQ(canvas_.HitTest({15, 15}), inner);
    // No layout follows, so hit testing must read the flag itself. The inner node keeps its own
    // flag and is ruled out through its parent.
    panel->active = false;
    EXPECT_EQ(canvas_.HitTest({15, 15}), nullptr);
    renderer_->Clear({0, 0, 0, 1});
    canvas_.Frame(0);
    EXPECT_EQ(Shot(*renderer_).At(50, 50), (Pixel{0, 0, 0, 255}));
    EXPECT_FALSE(inner->ActiveInTree());
}

TEST_F(UiTest, TheTopmostTargetIsHitAndClipsLimitHits) {
    Node* back = Target(Root(), "Back", 0, 0, 200, 200);
    Node* front = Target(Root(), "Front", 50, 50, 100, 100);
    Rect(Root(), "Glass", 0, 0, 390, 844);  // not a target: taps pass through
    canvas_.LayOut();
    // (60, 60) lies in both targets, and the later sibling wins.
    EXPECT_EQ(canvas_.HitTest({60, 60}), front);
    EXPECT_EQ(canvas_.HitTest({10, 10}), back);
    EXPECT_EQ(canvas_.HitTest({300, 300}), nullptr);
    // Moving the back one to the end of its siblings puts it on top.
    back->SetAsLastSibling();
    EXPECT_EQ(Root().Child(2), back);
    EXPECT_EQ(canvas_.HitTest({60, 60}), back);
    // A clipping parent hides the parts of its children outside its rectangle from pointers.
    Node* viewport = Rect(Root(), "Viewport", 0, 300, 100, 100);
    viewport->clip = true;
    Node* tall = Target(*viewport, "Tall", 0, 0, 100, 400);
    canvas_.LayOut();
    // Tall reaches from y = 300 to 700 but the viewport ends at 400, so only the first point
    // counts.
    EXPECT_EQ(canvas_.HitTest({50, 350}), tall);
    EXPECT_EQ(canvas_.HitTest({50, 450}), nullptr);
    // A target scaled down to nothing covers nothing.
    front->scale = {0, 0};
    // Back also covers (100, 100) and would answer in place of the flattened front node.
    back->active = false;
    canvas_.LayOut();
    EXPECT_EQ(canvas_.HitTest({100, 100}), nullptr);
}

TEST_F(UiTest, SiblingOrderMovesKeepTheOthersInOrder) {
    for (const char* name : {"a", "b", "c", "d"}) Root().AddChild(name);
    // a b c d becomes a c d b, then d a c b.
    Root().Find("b")->SetAsLastSibling();
    Root().Find("d")->SetSiblingIndex(0);
    std::string order;
    for (std::size_t i = 0; i < Root().ChildCount(); ++i) order += Root().Child(i)->name;
    EXPECT_EQ(order, "dacb");
}

// Moving many children to the end in one pass orders them as moving each in turn would: over
// seeded random lists with repeats and a node of another parent among them.
TEST_F(UiTest, MovingChildrenToTheEndInOnePassMatchesOneMoveAtATime) {
    // The space keeps names apart: children 1 and 0 would otherwise read like child 10.
    auto names = [](const Node& parent) {
        std::string order;
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) order += parent.Child(i)->name + " ";
        return order;
    };
    Node* stranger = Root().AddChild("stranger");
    std::mt19937 random(21);
    for (int round = 0; round < 200; ++round) {
        Node* one = Root().AddChild("one");
        Node* other = Root().AddChild("other");
        const int count = static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i) {
            one->AddChild(std::to_string(i));
            other->AddChild(std::to_string(i));
        }
        std::vector<Node*> moved, movedOther;
        // Up to count + 2 picks, so a list can be longer than the children and must then repeat
        // some. The zero case also keeps the modulo below from dividing by zero.
        const int picks = count == 0 ? 0 : static_cast<int>(random() % (count + 3));
        for (int i = 0; i < picks; ++i) {
            const std::size_t at = random() % static_cast<std::size_t>(count);
            moved.push_back(one->Child(at));
            movedOther.push_back(other->Child(at));
        }
        // Only the list for the single pass gets the stranger, so equal orders show that it is
        // skipped.
        if (random() % 4 == 0) moved.push_back(stranger);
        // For a repeated node the last mention counts: moving 0, 1, 0 in 0 1 2 gives 1 2 0, then 2
        // 0 1, then 2 1 0.
        for (Node* node : movedOther) node->SetAsLastSibling();
        one->MoveToEnd(moved);
        ASSERT_EQ(names(*one), names(*other)) << "round " << round;
        for (std::size_t i = 0; i < one->ChildCount(); ++i) EXPECT_EQ(one->Child(i)->Parent(), one);
        one->Destroy();
        other->Destroy();
    }
    EXPECT_EQ(Root().Child(0), stranger);
}

TEST_F(UiTest, DestroyDetachesAtOnceAndFreesAtTheEndOfTheFrame) {
    Node* menu = Rect(Root(), "Menu", 0, 0, 100, 100);
    Node* item = Rect(*menu, "Item", 0, 0, 10, 10);
    std::weak_ptr<Node> memory = item->weak_from_this();
    // Only the menu is destroyed below, yet the handle of its child must report the loss too.
    const NodeHandle handle = item->Handle();
    menu->Destroy();
    menu->DestroyChildren();  // a stale clear of the same menu later in the frame is harmless
    menu->Destroy();
    EXPECT_EQ(Root().Find("Menu"), nullptr);
    EXPECT_FALSE(handle);            // reported gone at once
    EXPECT_FALSE(memory.expired());  // but still in memory for the rest of the frame
    // A frame of zero length is enough to release what was destroyed; the weak pointer keeps
    // nothing alive itself.
    canvas_.Frame(0);
    EXPECT_TRUE(memory.expired());
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace Zorvello::Host
