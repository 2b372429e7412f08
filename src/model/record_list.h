#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace Zorvello {

// A list of records that keeps creation order and stable addresses: a reference taken to one
// record stays valid while others are appended or removed (a delivery adds a cat during the cats'
// loop). Range-for iterators do not survive an append: loops that may add records index instead.
// Copies are deep, so a GameState can be copied like a plain value.
//
// A removed record is kept, not freed, and the next Add reuses it with what it had allocated (a
// pile's item text): an alley opens and clears several piles a second, and would otherwise ask
// the heap for each. A reference to a removed record is as invalid as before.
//
// The list counts the changes it may have seen (Changes): every access that can change a record
// (operator[], front, back, a loop, without const) and every change of the list itself. The model
// keeps tables of a list while the count stands. So a reference is for changing a record at once:
// one kept over a tick may read, but a change made through it afterwards goes unseen by those
// tables; take the record again to change it. Untracked gives a record without counting, for a
// table that is told of every change made through it.
// Where a build without NDEBUG finds that a table kept beside a list no longer describes it: a
// record was changed through a reference kept over a tick. It stops, saying what was changed.
[[noreturn]] inline void KeptReferenceChanged(const char* what) {
    std::fprintf(stderr,
                 "purro: %s was changed through a reference kept from before the last tick; take "
                 "the record again to change it\n",
                 what);
    std::abort();
}

template <class T>
class RecordList {
public:
    RecordList() = default;
    RecordList(const RecordList& other) { *this = other; }
    RecordList(RecordList&& other) noexcept
        : items_(std::move(other.items_)), spare_(std::move(other.spare_)) {
        other.items_.clear();
        other.spare_.clear();
        ++other.changes_;
    }
    RecordList& operator=(RecordList&& other) noexcept {
        if (this == &other) return *this;
        clear();
        items_ = std::move(other.items_);
        other.items_.clear();
        ++other.changes_;
        return *this;
    }
    RecordList& operator=(const RecordList& other) {
        if (this == &other) return *this;
        clear();
        items_.reserve(other.items_.size());
        for (const T* p : other.items_) {
            if (spare_.empty()) {
                items_.push_back(new T(*p));
            } else {
                items_.push_back(spare_.back());
                spare_.pop_back();
                *items_.back() = *p;
            }
        }
        return *this;
    }
    ~RecordList() {
        for (T* p : items_) delete p;
        for (T* p : spare_) delete p;
    }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T& operator[](std::size_t i) {
        ++changes_;
        return *items_[i];
    }
    const T& operator[](std::size_t i) const { return *items_[i]; }
    T& front() {
        ++changes_;
        return *items_.front();
    }
    T& back() {
        ++changes_;
        return *items_.back();
    }
    T& Untracked(std::size_t i) { return *items_[i]; }

    std::uint64_t Changes() const { return changes_; }
    // Counts a change made to a record given out otherwise (a lookup by id).
    void Touch() { ++changes_; }

    T& Add(T value = T()) {
        ++changes_;
        if (spare_.empty()) {
            auto record = std::make_unique<T>(std::move(value));
            items_.push_back(record.get());
            return *record.release();
        }
        items_.push_back(spare_.back());
        spare_.pop_back();
        // Moved into, a kept text keeps its buffer when the new one is short and takes the new
        // one's otherwise; either way nothing is allocated here.
        *items_.back() = std::move(value);
        return *items_.back();
    }
    void RemoveAt(std::size_t i) {
        ++changes_;
        Keep(items_[i]);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Removes the records at these places, given in ascending order, with one move of the rest.
    void RemoveAt(const std::vector<std::size_t>& places) {
        ++changes_;
        if (places.empty()) return;
        std::size_t out = places[0];
        for (std::size_t k = 0; k < places.size(); ++k) {
            Keep(items_[places[k]]);
            std::size_t from = places[k] + 1;
            std::size_t to = k + 1 < places.size() ? places[k + 1] : items_.size();
            std::copy(items_.begin() + static_cast<std::ptrdiff_t>(from),
                      items_.begin() + static_cast<std::ptrdiff_t>(to),
                      items_.begin() + static_cast<std::ptrdiff_t>(out));
            out += to - from;
        }
        items_.resize(out);
    }
    // Removes the record at this address; false when it is not in the list.
    bool Remove(const T* record) {
        auto it = std::find(items_.begin(), items_.end(), record);
        if (it == items_.end()) {
            ++changes_;
            return false;
        }
        RemoveAt(static_cast<std::size_t>(it - items_.begin()));
        return true;
    }
    template <class Pred>
    std::size_t RemoveIf(Pred pred) {
        ++changes_;
        std::size_t before = items_.size();
        std::erase_if(items_, [&](T* p) {
            if (!pred(*p)) return false;
            Keep(p);
            return true;
        });
        return before - items_.size();
    }
    void clear() {
        ++changes_;
        for (T* p : items_) Keep(p);
        items_.clear();
    }
    void reserve(std::size_t n) { items_.reserve(n); }

    template <class Value, class Base>
    class Iter {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::remove_const_t<Value>;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;
        Iter() = default;
        explicit Iter(Base it) : it_(it) {}
        reference operator*() const { return **it_; }
        pointer operator->() const { return *it_; }
        Iter& operator++() {
            ++it_;
            return *this;
        }
        Iter operator++(int) { return Iter(it_++); }
        difference_type operator-(const Iter& o) const { return it_ - o.it_; }
        bool operator==(const Iter& o) const { return it_ == o.it_; }

    private:
        Base it_{};
    };
    using iterator = Iter<T, typename std::vector<T*>::iterator>;
    using const_iterator = Iter<const T, typename std::vector<T*>::const_iterator>;
    iterator begin() {
        ++changes_;
        return iterator(items_.begin());
    }
    iterator end() {
        ++changes_;
        return iterator(items_.end());
    }
    const_iterator begin() const { return const_iterator(items_.begin()); }
    const_iterator end() const { return const_iterator(items_.end()); }

private:
    // At most as many as the list has had at once; an allocation failure frees the record.
    void Keep(T* p) {
        try {
            spare_.push_back(p);
        } catch (...) {
            delete p;
        }
    }

    // Owned; plain pointers so that removing one moves the rest as plain words.
    std::vector<T*> items_;
    std::vector<T*> spare_;  // removed records, to be reused
    std::uint64_t changes_ = 0;
};

}  // namespace Zorvello
