// Fitting texts into their boxes: a text is shrunk uniformly (its font size stays) until it fits,
// measured only when its content or its box changed.

#include <algorithm>

#include "presentation/kit.h"

namespace Zorvello {

void Kit::FitText::Apply() {
    Node* node = t.Get();
    if (!node || !node->text) return;
    const Host::Text& text = *node->text;
    const float dx = size.x - lastSize.x, dy = size.y - lastSize.y;
    if (last && *last == text.value && dx * dx + dy * dy < 1e-10f) return;
    last = text.value;
    lastSize = size;

    Host::Canvas& canvas = *node->GetCanvas();
    float s = 1;
    if (text.value.empty() || text.value.find_first_of(" \n") != std::string::npos) {
        // It may wrap: shrink in steps until the wrapped height fits.
        if (!text.value.empty()) {
            for (int tries = 0; tries < 16; ++tries) {
                const float height = canvas.PreferredSize(text, size.x / s).y;
                if (height <= size.y / s + 0.5f) break;
                s *= 0.93f;
            }
        }
    } else {
        // One word never wraps: scale it to the box's width and height.
        const Host::Vec2 preferred = canvas.PreferredSize(text, 0);
        s = std::min({1.0f, size.x / std::max(0.01f, preferred.x + 1),
                      size.y / std::max(0.01f, preferred.y)});
    }
    node->size = {size.x / s, size.y / s};
    node->scale = {s, s};
}

void Kit::ApplyFits() {
    for (std::size_t i = fits_.size(); i-- > 0;) {
        const std::shared_ptr<FitText> fit = fits_[i];
        if (fit->t.Get()) {
            fit->Apply();
            continue;
        }
        // The node is gone; its address may already belong to a newer text, so only this
        // record's own entry is dropped.
        std::erase_if(fitOf_, [&](const auto& entry) { return entry.second == fit; });
        fits_.erase(fits_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace Zorvello
