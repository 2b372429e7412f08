// The ring countdown: a faint full ring under a coloured one that empties counter-clockwise from
// the top, with the remaining time in its middle.

#include "presentation/kit.h"

namespace Zorvello {

Kit::Node* Kit::Ring(Node* parent, float x, float y, float size, Color color, Node*& label,
                     float textSize) {
    Node* ring = Box(parent, "Ring", x, y, size, size);
    Node* back = Piece(ring, "", 0, 0, size, size);
    Host::Image& under = back->GetImage();
    under.sprite = art_->Ring();
    under.color = {Palette::Ink.r, Palette::Ink.g, Palette::Ink.b, 0.16f};
    under.preserveAspect = true;

    Node* front = Piece(ring, "", 0, 0, size, size);
    Host::Image& over = front->GetImage();
    over.sprite = art_->Ring();
    over.color = color;
    over.mode = Host::ImageMode::Filled;
    over.fillAmount = 1;

    label = Text(ring, "", 0, 0, size, size, textSize, Palette::Ink);
    back->name = "Ring track";
    front->name = "Ring fill";
    label->name = "Ring time";
    return front;
}

}  // namespace Zorvello
