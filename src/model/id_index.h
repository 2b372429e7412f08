#pragma once

// Records by id, for the lookups of one pass over the cats: each cat with a target looks it up
// among the piles and then the boxes every tick. Built over the list as it is, it answers exactly
// as the search through the list does: the first record in list order with that id.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/record_list.h"
#include "model/state.h"

namespace Zorvello {

template <class T>
class IdIndex {
public:
    // From here on the list's lookups go through the index, built at the first of them: most
    // passes over a late alley's cats look up no box at all. Only removals may happen to the list
    // once it is built (Removed).
    void Arm() {
        armed_ = true;
        built_ = false;
    }
    void Clear() { armed_ = built_ = false; }

    // Usable while armed and, once built, while the list holds exactly the records it was built
    // over, less those removed.
    bool Active(std::size_t size) const { return armed_ && (!built_ || size == count_); }

    T* Find(RecordList<T>& list, Id id) {
        if (!built_) Build(list);
        for (auto e = First(id); e != entries_.end() && e->id == id; ++e)
            if (e->record) return e->record;
        return nullptr;
    }

    // The record is about to leave the list.
    void Removed(const T* record) {
        if (!built_) return;  // a build later sees the list without it
        for (auto e = First(record->id); e != entries_.end() && e->id == record->id; ++e) {
            if (e->record == record) {
                entries_[static_cast<std::size_t>(e - entries_.begin())].record = nullptr;
                --count_;
                return;
            }
        }
        armed_ = false;  // not indexed under its id: the index no longer describes the list
    }

private:
    void Build(RecordList<T>& list) {
        std::size_t n = list.size();
        entries_.resize(n);
        bool ascending = true;
        Id last = 0;
        for (std::size_t i = 0; i < n; ++i) {
            T& t = list.Untracked(i);  // read only
            ascending &= i == 0 || t.id > last;
            last = t.id;
            entries_[i] = {t.id, static_cast<std::uint32_t>(i), &t};
        }
        // Ids are issued in order, so a list is nearly always sorted already; ties keep list order.
        if (!ascending)
            std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
                return a.id != b.id ? a.id < b.id : a.order < b.order;
            });
        count_ = list.size();
        built_ = true;
    }

    struct Entry {
        Id id;
        std::uint32_t order;  // position in the list when built
        T* record;            // null once removed
    };

    typename std::vector<Entry>::const_iterator First(Id id) const {
        return std::lower_bound(entries_.begin(), entries_.end(), id,
                                [](const Entry& e, Id value) { return e.id < value; });
    }

    bool armed_ = false;
    bool built_ = false;
    std::size_t count_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace Zorvello
