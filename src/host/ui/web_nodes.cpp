#include "host/ui/web_nodes.h"

#include <emscripten.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "host/ui/canvas.h"

namespace Zorvello::Host {
namespace {

EM_JS(void, purro_found, (float x, float y), { Module.purroFound = {x : x, y : y}; });

std::vector<Canvas*>& Canvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

bool Shown(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent()) {
        if (!n->active) return false;
    }
    return true;
}

// The first shown node of that name, or showing that text when `name` is "text:<words>", depth
// first in child order.
const Node* Named(const Node& node, std::string_view name) {
    if (!node.active) return nullptr;
    constexpr std::string_view TextPrefix = "text:";
    if (name.substr(0, TextPrefix.size()) == TextPrefix) {
        if (node.text && node.text->value == name.substr(TextPrefix.size())) return &node;
    } else if (node.name == name) {
        return &node;
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (const Node* found = Named(*node.Child(i), name)) return found;
    }
    return nullptr;
}

}  // namespace

void WebNodes::Add(Canvas& canvas) {
    Canvases().push_back(&canvas);
}

void WebNodes::Remove(Canvas& canvas) {
    std::erase(Canvases(), &canvas);
}

}  // namespace Zorvello::Host

// The screen centre of the first shown node named `name` (or showing the text after "text:", or
// at the path `name`, with '/' between child names) on any canvas, newest canvas first, in drawable
// pixels, left in Module.purroFound as {x, y}; 0 when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE int purro_web_find(const char* name) {
    using namespace Zorvello::Host;
    const std::string_view wanted(name);
    const std::vector<Canvas*>& canvases = Canvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        canvas.LayOut();
        const Node* node = wanted.find('/') != std::string_view::npos
                               ? canvas.Root().FindPath(wanted)
                               : Named(canvas.Root(), wanted);
        if (!node || !Shown(*node)) continue;
        const Vec2 at = node->ScreenCenter();
        purro_found(at.x, at.y);
        return 1;
    }
    return 0;
}
