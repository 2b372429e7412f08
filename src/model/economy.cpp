#include "model/model.h"

namespace Zorvello {

// Adds a cat at its house without paying or checking anything.
Helper& PurroModel::AddHelper(int type) {
    Helper h;
    h.id = ++S.sequence;
    h.type = type;
    Point home = Home(type);
    h.x = home.x;
    h.y = home.y;
    S.classes[static_cast<std::size_t>(type)] = true;
    return S.helpers.Add(std::move(h));
}

}  // namespace Zorvello
