#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "model/state.h"

namespace Zorvello {

// std::lower_bound's answer, the first element not less than `key`, with no branch in its
// halving: the lookups by id land anywhere in their table, so a branch taken or not at each
// step is a coin toss the processor keeps losing.
template <class It, class Key, class Less>
It FirstNotLess(It first, It last, const Key& key, Less less) {
    auto len = std::distance(first, last);
    if (len == 0) return first;
    while (len > 1) {
        auto half = len / 2;
        first = less(first[half], key) ? first + half : first;
        len -= half;
    }
    return less(*first, key) ? first + 1 : first;
}

// Where entries were found before, by their id's slot: a hint is a place in a table, taken only
// where the entry there still has the id looked for.
template <std::size_t Slots>
class IdHints {
public:
    std::size_t& operator[](Id id) {
        return places_[static_cast<std::size_t>(static_cast<std::uint64_t>(id) % Slots)];
    }

private:
    std::array<std::size_t, Slots> places_{};
};

}  // namespace Zorvello
