// A UI tree of 1500 nodes, the size of the game's busiest screen with a menu open: layers, a HUD
// and a scrolled menu of cards with panels, texts and buttons. Measures one frame's layout, draw
// and hit-testing, and counts the heap allocations a frame makes when nothing changed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "alloc_counter.h"
#include "host/pixels.h"
#include "host/renderer.h"
#include "host/resources.h"
#include "host/ui/canvas.h"
#include "host/ui/scroll.h"

namespace Zorvello::Host {
namespace {

// Builds the benchmark tree once, in its constructor, and replays a frame over it on demand. The
// member order matters: canvas is constructed from renderer and resources, so both must be
// declared before it, and they outlive it on destruction.
struct Scene {
    std::unique_ptr<Renderer> renderer = Renderer::Headless(450, 975);
    Resources resources{PURRO_DEFAULT_ASSETS};
    Canvas canvas{*renderer, resources};
    int nodes = 0;

    // Counts each node it makes, and the card loop stops on that count, so a node added directly
    // with AddChild would not be included in the reported total.
    Node* Add(Node& parent, const char* name, float x, float y, float w, float h) {
        ++nodes;
        Node* n = parent.AddChild(name);
        n->SetRect(x, y, w, h);
        return n;
    }

    Scene() {
        const auto pixels = PaintPixels(72, 72, [](float x, float y) {
            const bool edge = x < 6 || y < 6 || x > 66 || y > 66;
            return edge ? Rgba{58, 42, 28, 255} : Rgba{255, 255, 255, 255};
        });
        auto panel = Sprite::Whole(renderer->CreateTexture(72, 72, pixels.data(), "panel"));
        // Borders of 24 leave a 24 by 24 centre of the 72-pixel picture. The 6-pixel ink edge lies
        // wholly outside that centre, so the centre slice is plain white at whatever size it is
        // stretched to.
        panel->border = {24, 24, 24, 24};
        SpritePtr icon = Sprite::Whole(renderer->CreateTexture(72, 72, pixels.data(), "icon"));
        Node& root = canvas.Root();
        Node* safe = Add(root, "Safe area", 0, 0, 0, 0);
        safe->Stretch();
        // Only layers 4 and 5 receive children; the other six stay empty but still count as nodes.
        Node* layers[8];
        for (Node*& layer : layers) {
            layer = Add(*safe, "Layer", 0, 0, 0, 0);
            layer->Stretch();
        }
        // The HUD: pills with icons and counters.
        for (int i = 0; i < 40; ++i) {
            // Four columns by ten rows: i = 39 gives column 3, row 9, so x = 295 and y = 190.
            Node* pill =
                Add(*layers[4], "Pill", 10 + (i % 4) * 95.0f, 10 + (i / 4) * 20.0f, 90, 18);
            pill->GetImage().sprite = panel;
            pill->image->mode = ImageMode::Sliced;
            Node* ic = Add(*pill, "Icon", 2, 2, 14, 14);
            ic->GetImage().sprite = icon;
            ic->image->preserveAspect = true;
            Node* t = Add(*pill, "Text", 18, 0, 70, 18);
            t->GetText().value = std::to_string(1250 * i);
            t->text->size = 11;
        }
        // The open menu: a scroll view over cards.
        Node* viewport = Add(*layers[5], "Scroll viewport", 0, 200, 390, 560);
        viewport->raycast = true;
        // The height starts at 0 and grows with each card below.
        Node* content = Add(*viewport, "Menu content", 0, 0, 390, 0);
        MakeScrollView(*viewport, *content, 20);
        int card = 0;
        // The check runs once per card, so the total can pass 1500. There are 131 nodes before the
        // loop and 9 per card: 152 cards give 1499, so one more is added and the count ends at
        // 1508.
        while (nodes < 1500) {
            // The increment comes after use: the first card sits at y = 10, while its title below
            // already reads 1.
            const float y = 10 + 90.0f * card++;
            Node* c = Add(*content, "Card", 10, y, 370, 84);
            c->GetImage().sprite = panel;
            c->image->mode = ImageMode::Sliced;
            Node* title = Add(*c, "Title", 12, 6, 200, 24);
            title->GetText().value = "Barrigón nivel " + std::to_string(card);
            title->text->size = 16;
            Node* body = Add(*c, "Body", 12, 30, 200, 48);
            body->GetText().value = "Más rápido al romper cajas y al llevar la chatarra.";
            body->text->size = 11;
            for (int k = 0; k < 3; ++k) {
                Node* badge = Add(*c, "Badge", 216 + k * 18.0f, 8, 16, 16);
                badge->GetImage().sprite = icon;
            }
            Node* button = Add(*c, "Buy", 270, 20, 90, 44);
            button->GetImage().sprite = panel;
            button->image->mode = ImageMode::Sliced;
            button->raycast = true;
            button->GetPress().click = [] {};
            Node* label = Add(*button, "Label", 6, 4, 78, 36);
            label->GetText().value = "250 peces";
            label->text->size = 14;
            label->text->outline = true;
            label->text->alignment = Align::MiddleCenter;
            Node* ring = Add(*c, "Ring", 220, 40, 36, 36);
            ring->GetImage().sprite = icon;
            ring->image->mode = ImageMode::Filled;
            ring->image->fillAmount = 0.4f;
            // The last card, at y = 13690, leaves a content height of 13780 behind the 560-high
            // viewport.
            content->size.y = y + 90;
        }
        canvas.Frame(0);  // lay out lines and rasterize them once
        canvas.Frame(0);
    }

    void Frame(double now) {
        canvas.Update(now);
        canvas.LayOut();
        canvas.Draw();
        for (Vec2 p : {Vec2{100, 300}, Vec2{380, 500}, Vec2{50, 50}, Vec2{225, 900}}) {
            // The result is otherwise unused; this keeps the compiler from dropping the call.
            benchmark::DoNotOptimize(canvas.HitTest(p));
        }
        canvas.EndFrame();
    }
};

// The toolkit's own work: geometry is built for every visible piece but not rasterized.
void BM_TreeFrame_1500Nodes(benchmark::State& state) {
    Scene scene;
    // Switched off only after the constructor's two frames, which still ran with submission on.
    scene.renderer->SetSubmit(false);
    double now = 0;
    // One frame in this mode runs before the counter is read, so its first-time allocations stay
    // out of the figure.
    scene.Frame(now);
    const long before = AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        // The clock is simulated: it advances a sixtieth of a second per iteration, however long
        // the frame really took.
        scene.Frame(now += 1.0 / 60);
        ++frames;
    }
    state.counters["nodes"] = scene.nodes;
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_TreeFrame_1500Nodes)->Unit(benchmark::kMicrosecond);

// The same frame rasterized by SDL's software renderer (the headless backend), for reference.
void BM_TreeFrame_1500Nodes_SoftwareRaster(benchmark::State& state) {
    Scene scene;
    double now = 0;
    for (auto _ : state) {
        // Inside the timed loop, so the figure includes clearing.
        scene.renderer->Clear({0, 0, 0, 1});
        scene.Frame(now += 1.0 / 60);
    }
    state.counters["nodes"] = scene.nodes;
}
BENCHMARK(BM_TreeFrame_1500Nodes_SoftwareRaster)->Unit(benchmark::kMicrosecond);

void BM_LayoutOnly_1500Nodes(benchmark::State& state) {
    Scene scene;
    // Nothing changes between calls, and the constructor has already run its frames, so this times
    // repeated layout of an unchanged tree.
    for (auto _ : state) scene.canvas.LayOut();
}
BENCHMARK(BM_LayoutOnly_1500Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Zorvello::Host

// Expands to main, so it has to stay outside the namespaces.
BENCHMARK_MAIN();
