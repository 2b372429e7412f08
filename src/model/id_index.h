#pragma once

// Records by id, kept beside their list from tick to tick: each cat breaking a box looks it up
// every tick, and the player's taps too. It answers exactly as the search through the list does:
// the first record in list order with that id.
//
// The index describes the list while the list's count of changes (RecordList::Changes) stands
// where the index was built, or has moved only by removals made through it (Remove). Anything
// else makes the next lookup build it afresh. It keeps ids and addresses only, so a change to a
// record's other fields leaves it as it is.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/record_list.h"
#include "model/sorted_search.h"
#include "model/state.h"

namespace Zorvello {

template <class T>
class IdIndex {
public:
    IdIndex() = default;
    // A copy describes no list: its pointers would be the original's records.
    IdIndex(const IdIndex&) {}
    IdIndex& operator=(const IdIndex&) {
        list_ = nullptr;
        return *this;
    }

    T* Find(RecordList<T>& list, Id id) {
        if (!Describes(list)) Build(list);
        T* found = nullptr;
        std::size_t& hint = hints_[id];
        if (unique_ && hint < entries_.size() && entries_[hint].id == id) {
            // The only entry under its id: a cat at a box looks it up every tick.
            found = entries_[hint].record;
        } else {
            auto e = First(id);
            if (e != entries_.end() && e->id == id)
                hint = static_cast<std::size_t>(e - entries_.begin());
            for (; e != entries_.end() && e->id == id && !found; ++e) found = e->record;
        }
#ifndef NDEBUG
        T* searched = nullptr;
        for (std::size_t i = 0; i < list.size() && !searched; ++i)
            if (list.Untracked(i).id == id) searched = &list.Untracked(i);
        if (found != searched) KeptReferenceChanged("a record's id");
#endif
        return found;
    }

    // Removes the record from the list, and from the index while it describes the list.
    void Remove(RecordList<T>& list, const T* record) {
        bool followed = Describes(list) && Forget(record);
        list.Remove(record);
        if (followed && list.Changes() == at_ + 1) {
            at_ = list.Changes();
        } else {
            list_ = nullptr;
        }
    }

private:
    struct Entry {
        Id id;
        std::uint32_t order;  // position in the list when built
        T* record;            // null once removed
    };

    bool Describes(const RecordList<T>& list) const {
        return list_ == &list && at_ == list.Changes();
    }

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
        unique_ = ascending;
        if (!ascending)
            std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
                return a.id != b.id ? a.id < b.id : a.order < b.order;
            });
        list_ = &list;
        at_ = list.Changes();
    }

    // False when the record is not indexed under its id.
    bool Forget(const T* record) {
        for (auto e = First(record->id); e != entries_.end() && e->id == record->id; ++e) {
            if (e->record == record) {
                entries_[static_cast<std::size_t>(e - entries_.begin())].record = nullptr;
                return true;
            }
        }
        return false;
    }

    typename std::vector<Entry>::const_iterator First(Id id) const {
        return FirstNotLess(entries_.begin(), entries_.end(), id,
                            [](const Entry& e, Id value) { return e.id < value; });
    }

    const RecordList<T>* list_ = nullptr;
    std::uint64_t at_ = 0;  // the list's count of changes the index describes
    std::vector<Entry> entries_;
    bool unique_ = false;  // no two entries share an id
    IdHints<128> hints_;  // taken only while ids are unique
};

}  // namespace Zorvello
