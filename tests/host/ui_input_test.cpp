#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ui/scroll.h"
#include "ui_support.h"

namespace Zorvello::Host {
namespace {

// A 100 x 40 button at (20, 20) with a Press that counts its clicks.
class PressTest : public UiTest {
protected:
    PressTest() {
        button_ = Target(Root(), "Button", 20, 20, 100, 40);
        button_->pivot = {0.5f, 0.5f};
        button_->position = {70, 40};
        button_->GetPress().click = [this] { clicks_.push_back(driver_.Now()); };
        canvas_.LayOut();
    }
    Vec2 Center() const { return button_->ScreenCenter(); }

    Node* button_;
    std::vector<double> clicks_;
};

TEST_F(PressTest, ScalesWhileHeldAndClicksOnceOnRelease) {
    std::vector<bool> looks;
    button_->press->heldChanged = [&](bool held) { looks.push_back(held); };
    driver_.Down(Center());
    EXPECT_FLOAT_EQ(button_->scale.x, 0.96f);
    EXPECT_FLOAT_EQ(button_->scale.y, 0.96f);
    EXPECT_TRUE(button_->press->held);
    driver_.Steps(2, 0.1f);
    EXPECT_TRUE(clicks_.empty());  // nothing before the release
    driver_.Up(Center());
    EXPECT_FLOAT_EQ(button_->scale.x, 1);
    EXPECT_EQ(clicks_.size(), 1u);
    driver_.Steps(10, 0.1f);
    EXPECT_EQ(clicks_.size(), 1u);
    EXPECT_EQ(looks, (std::vector<bool>{true, false}));  // for a pressed sprite and back
}

TEST_F(PressTest, HoldingARepeatingControlRepeatsOnAVirtualClock) {
    button_->press->repeat = true;
    driver_.Down(Center());    // at t = 0
    driver_.Steps(40, 0.05f);  // to t = 2.0, frames every 0.05 s
    driver_.Up(Center());
    // First repeat on the first frame at or after 0.45 s, then on the first frame at least
    // 0.12 s after the previous one; the release adds nothing.
    const std::vector<double> expected{0.45, 0.6, 0.75, 0.9, 1.05, 1.2, 1.35, 1.5, 1.65, 1.8, 1.95};
    ASSERT_EQ(clicks_.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(clicks_[i], expected[i], 1e-6);
}

TEST_F(PressTest, AShortTapOnARepeatingControlClicksOnce) {
    button_->press->repeat = true;
    driver_.Down(Center());
    driver_.Steps(4, 0.1f);  // released before the first repeat
    driver_.Up(Center());
    EXPECT_EQ(clicks_.size(), 1u);
}

TEST_F(PressTest, ANonInteractableControlNeitherScalesNorFires) {
    button_->press->interactable = false;
    button_->press->repeat = true;
    driver_.Down(Center());
    EXPECT_FLOAT_EQ(button_->scale.x, 1);
    driver_.Steps(20, 0.05f);
    driver_.Up(Center());
    EXPECT_TRUE(clicks_.empty());
}

TEST_F(PressTest, LeavingTheControlLetsGoAndReleasingElsewhereDoesNotClick) {
    driver_.Down(Center());
    driver_.Move({300, 300});
    EXPECT_FALSE(button_->press->held);
    EXPECT_FLOAT_EQ(button_->scale.x, 1);
    driver_.Up({300, 300});
    EXPECT_TRUE(clicks_.empty());
}

TEST_F(PressTest, MouseAndTouchBothClick) {
    driver_.Down(Center(), -1);
    driver_.Up(Center(), -1);
    driver_.Tap(*button_);  // a touch
    EXPECT_EQ(clicks_.size(), 2u);
}

TEST_F(UiTest, EachKindOfEventGoesToTheNearestAncestorWithAHandler) {
    std::vector<std::string> log;
    Node* outer = Rect(Root(), "Outer", 0, 0, 200, 200);
    Node* middle = Rect(*outer, "Middle", 0, 0, 200, 200);
    Target(*middle, "Icon", 50, 50, 50, 50);
    outer->GetHandlers().click = [&](const PointerEvent&) { log.push_back("outer click"); };
    outer->GetHandlers().down = [&](const PointerEvent&) { log.push_back("outer down"); };
    middle->GetHandlers().up = [&](const PointerEvent&) { log.push_back("middle up"); };
    middle->GetHandlers().down = [&](const PointerEvent&) { log.push_back("middle down"); };
    outer->GetHandlers().exit = [&](const PointerEvent&) { log.push_back("outer exit"); };
    driver_.Tap("Outer/Middle/Icon");
    // The lifted finger leaves the element last.
    EXPECT_EQ(log,
              (std::vector<std::string>{"middle down", "middle up", "outer click", "outer exit"}));
    log.clear();
    // The mouse leaves only when it moves off.
    driver_.Down({60, 60}, -1);
    driver_.Up({60, 60}, -1);
    EXPECT_EQ(log.back(), "outer click");
    driver_.Move({300, 300}, -1);
    EXPECT_EQ(log.back(), "outer exit");
}

TEST_F(UiTest, AClickNeedsThePressAndTheReleaseOnTheSameHandler) {
    int a = 0, b = 0;
    Node* left = Target(Root(), "A", 0, 0, 100, 100);
    Node* right = Target(Root(), "B", 100, 0, 100, 100);
    left->GetHandlers().click = [&](const PointerEvent&) { ++a; };
    right->GetHandlers().click = [&](const PointerEvent&) { ++b; };
    // Slides from one to the other without a drag handler anywhere: no click at all.
    driver_.Drag({50, 50}, {150, 50});
    EXPECT_EQ(a + b, 0);
    driver_.Drag({50, 50}, {52, 52});  // a wobble inside the same one still clicks
    EXPECT_EQ(a, 1);
}

TEST_F(UiTest, AnElementDestroyedByItsOwnClickIsGoneNextFrame) {
    Node* menu = Rect(Root(), "Menu", 0, 0, 390, 400);
    int builds = 0;
    // The button rebuilds the menu that holds it, as menus do when they refresh.
    std::function<void()> build = [&] {
        ++builds;
        menu->DestroyChildren();
        Node* b = Target(*menu, "Rebuild", 10, 10, 100, 40);
        b->GetPress().click = build;
        b->GetHandlers().up = [](const PointerEvent&) {};
        b->GetHandlers().exit = [](const PointerEvent&) {};
    };
    build();
    Node* first = menu->Find("Rebuild");
    const NodeHandle handle = first->Handle();
    std::weak_ptr<Node> memory = first->weak_from_this();
    driver_.Tap("Menu/Rebuild");
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(handle);
    EXPECT_NE(menu->Find("Rebuild"), first);
    driver_.Step(0.016f);
    EXPECT_TRUE(memory.expired());
    driver_.Tap("Menu/Rebuild");  // the new one works
    EXPECT_EQ(builds, 3);
}

// A 200-unit viewport over 20 rows of 50 units, each a button.
class ScrollTest : public UiTest {
protected:
    ScrollTest() {
        viewport_ = Target(Root(), "Viewport", 0, 100, 300, 200);
        content_ = Rect(*viewport_, "Content", 0, 0, 300, 1000);
        MakeScrollView(*viewport_, *content_, 20);
        for (int i = 0; i < 20; ++i) {
            Node* row = Target(*content_, "Row", 0, 50.0f * i, 300, 50);
            row->GetPress().click = [this, i] { clicked_.push_back(i); };
        }
        canvas_.LayOut();
    }
    Node* viewport_;
    Node* content_;
    std::vector<int> clicked_;
};

TEST_F(ScrollTest, ADragThatStartsOnAButtonScrollsAndDoesNotClick) {
    driver_.Drag({150, 280}, {150, 180});
    EXPECT_FLOAT_EQ(content_->position.y, -100);
    EXPECT_TRUE(clicked_.empty());
    EXPECT_FALSE(content_->Child(3)->press->held);
    EXPECT_FLOAT_EQ(content_->Child(3)->scale.x, 1);
    // The rows moved with it: a tap at the same place now hits the row two further down.
    driver_.Step(0.016f);
    driver_.Tap(*content_->Child(5));
    EXPECT_EQ(clicked_, std::vector<int>{5});
}

TEST_F(ScrollTest, ScrollingClampsAtBothEnds) {
    driver_.Drag({150, 150}, {150, 290});  // down past the top
    EXPECT_FLOAT_EQ(content_->position.y, 0);
    for (int i = 0; i < 6; ++i) driver_.Drag({150, 290}, {150, 110});
    EXPECT_FLOAT_EQ(content_->position.y, -800);  // 1000 of content in a 200 window
    driver_.Wheel({150, 200}, 2);                 // 20 units per step, toward the top
    EXPECT_FLOAT_EQ(content_->position.y, -760);
    driver_.Wheel({150, 200}, -10);
    EXPECT_FLOAT_EQ(content_->position.y, -800);
    // Content that shrinks is pulled back into range by the next layout.
    content_->size.y = 300;
    canvas_.LayOut();
    EXPECT_FLOAT_EQ(content_->position.y, -100);
    content_->size.y = 120;
    canvas_.LayOut();
    EXPECT_FLOAT_EQ(content_->position.y, 0);
    driver_.Wheel({150, 200}, -3);
    EXPECT_FLOAT_EQ(content_->position.y, 0);
}

TEST_F(ScrollTest, TheViewportClipsItsRows) {
    for (std::size_t i = 0; i < content_->ChildCount(); ++i) {
        content_->Child(i)->GetImage().color = {1, 1, 1, 1};
    }
    renderer_->Clear({0, 0, 0, 1});
    canvas_.Frame(0);
    const Shot shot(*renderer_);
    EXPECT_EQ(shot.At(150, 299), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(shot.At(150, 300), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(shot.At(150, 99), (Pixel{0, 0, 0, 255}));
    // Below the viewport nothing answers either.
    EXPECT_EQ(canvas_.HitTest({150, 350}), nullptr);
}

TEST_F(UiTest, DragEventsReachTheNearestDragHandlerWithTheirMovement) {
    std::vector<std::string> log;
    float moved = 0;
    Node* strip = Target(Root(), "Strip", 0, 0, 390, 100);
    Handlers& h = strip->GetHandlers();
    h.dragBegin = [&](const PointerEvent&) { log.push_back("begin"); };
    h.drag = [&](const PointerEvent& e) { moved += e.delta.y; };
    h.dragEnd = [&](const PointerEvent& e) {
        log.push_back("end");
        EXPECT_FLOAT_EQ(e.pressPosition.y, 50);
    };
    h.click = [&](const PointerEvent&) { log.push_back("click"); };
    driver_.Drag({100, 50}, {100, 130}, 8);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "end"}));
    // The moves before the threshold are not reported as dragging; the rest add up.
    EXPECT_GT(moved, 60);
    EXPECT_LE(moved, 80);
}

}  // namespace
}  // namespace Zorvello::Host
