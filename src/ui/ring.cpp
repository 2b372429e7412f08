// The ring countdown: a faint full ring under a coloured one that empties counter-clockwise from
// the top, with the remaining time in its middle.

#include "game/purro_game.h"

namespace Zorvello {

PurroGame::Node* PurroGame::Ring(Node* parent, float x, float y, float size, Color color,
                                 Node*& label, float textSize) {
    Node* ring = Box(parent, "Ring", x, y, size, size);
    Node* back = Pc(ring, "", 0, 0, size, size);
    Host::Image& under = back->GetImage();
    under.sprite = RingSprite();
    under.color = {Ink.r, Ink.g, Ink.b, 0.16f};
    under.preserveAspect = true;

    Node* front = Pc(ring, "", 0, 0, size, size);
    Host::Image& over = front->GetImage();
    over.sprite = RingSprite();
    over.color = color;
    over.mode = Host::ImageMode::Filled;
    over.fillAmount = 1;

    label = Tx(ring, "", 0, 0, size, size, textSize, Ink);
    return front;
}

}  // namespace Zorvello
