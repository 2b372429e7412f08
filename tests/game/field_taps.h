// Taps on the alley as a player's finger makes them, through the field's pointer catcher.
#pragma once

#include "controller/purro_game.h"
#include "host/app.h"
#include "ui/alley_view.h"

namespace Zorvello {

inline void TapField(PurroGame& game, Host::App& app, Point p) {
    // One canvas unit is one pixel in the tests' screens.
    const Host::Vec2 at = game.Alley().FieldPoint(p);
    game.Pointer(app, {Host::PointerInput::Kind::Down, -1, at});
    game.Pointer(app, {Host::PointerInput::Kind::Up, -1, at});
}

// Taps the can, then the front box, then the front junk pile, in turn.
inline void TapSomething(PurroGame& game, Host::App& app, int turn) {
    GameState& s = game.Model()->S;
    if (turn % 3 == 1 && !s.boxes.empty()) {
        const Box& b = s.boxes.back();
        TapField(game, app, {b.x, b.y - 0.4f * PurroModel::BoxSize(b)});
    } else if (turn % 3 == 2 && !s.junk.empty()) {
        TapField(game, app, {s.junk.back().x, s.junk.back().y});
    } else {
        TapField(game, app, {160, 220});
    }
}

}  // namespace Zorvello
