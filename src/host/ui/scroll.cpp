/*
 * Scrolls by changing the content node's position.y, which the next layout turns into a place on
 * screen. MakeScrollView links the two nodes, and the other functions do nothing without that link
 * or once the content is destroyed.
 */
#include "host/ui/scroll.h"

#include <algorithm>

namespace Zorvello::Host {

ScrollView& MakeScrollView(Node& viewport, Node& content, float wheelSensitivity) {
    viewport.scrollView = std::make_unique<ScrollView>();
    viewport.scrollView->content = content.Handle();
    viewport.scrollView->wheelSensitivity = wheelSensitivity;
    viewport.clip = true;
    content.anchorMin.y = content.anchorMax.y = 0;
    content.pivot.y = 0;
    content.position.y = 0;
    return *viewport.scrollView;
}

void ClampScroll(Node& viewport) {
    if (!viewport.scrollView) return;
    Node* content = viewport.scrollView->content.Get();
    if (!content) return;
    const float viewHeight = viewport.RectSize().y;
    // Worked out from the anchors because LayOut clamps before it lays out the content, whose
    // RectSize would be stale.
    const float contentHeight =
        (content->anchorMax.y - content->anchorMin.y) * viewHeight + content->size.y;
    // A view of 100 over content of 250 allows -150 to 0; shorter content is held at 0.
    content->position.y =
        std::clamp(content->position.y, std::min(0.0f, viewHeight - contentHeight), 0.0f);
}

void ScrollToTop(Node& viewport) {
    if (!viewport.scrollView) return;
    if (Node* content = viewport.scrollView->content.Get()) content->position.y = 0;
}

void ScrollBy(Node& viewport, float dy) {
    if (!viewport.scrollView) return;
    Node* content = viewport.scrollView->content.Get();
    if (!content) return;
    content->position.y += dy;
    ClampScroll(viewport);
}

}  // namespace Zorvello::Host
