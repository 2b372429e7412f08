#pragma once

// The one way the alley looks for the nearest thing.

#include <cmath>

#include "model/model.h"

namespace Zorvello {

// The nearest record that `ok` accepts, measured from `from` to its (x, y); the first one in list
// order wins a tie. Null when `ok` accepts none.
template <class T, class Ok>
T* Nearest(RecordList<T>& list, Point from, Ok ok) {
    T* best = nullptr;
    float bestGap = 0;
    float bestSquare = 0;
    // Read without counting a change: the caller tells the tables of whatever it changes.
    for (std::size_t i = 0; i < list.size(); ++i) {
        T& t = list.Untracked(i);
        if (!ok(t)) continue;
        // The square is the one Gap takes the root of, and the root never decreases: a square not
        // below the best one's cannot give a smaller gap, so only the others need the root.
        float dx = t.x - from.x;
        float dy = t.y - from.y;
        float square = dx * dx + dy * dy;
        if (best && !(square < bestSquare)) continue;
        float g = std::sqrt(square);
        if (!best || g < bestGap) {
            best = &t;
            bestGap = g;
            bestSquare = square;
        }
    }
    return best;
}

}  // namespace Zorvello
