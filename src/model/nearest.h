#pragma once

// The one way the alley looks for the nearest thing.

#include "model/model.h"

namespace Zorvello {

// The nearest record that `ok` accepts, measured from `from` to its (x, y); the first one in list
// order wins a tie. Null when `ok` accepts none.
template <class T, class Ok>
T* Nearest(RecordList<T>& list, Point from, Ok ok) {
    T* best = nullptr;
    float bestGap = 0;
    for (T& t : list) {
        if (!ok(t)) continue;
        float g = PurroModel::Gap(from, t.x, t.y);
        if (!best || g < bestGap) {
            best = &t;
            bestGap = g;
        }
    }
    return best;
}

}  // namespace Zorvello
