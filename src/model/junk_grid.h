#pragma once

// The junk piles during one pass over the cats, by id and by where they lie. A late alley has
// hundreds of piles: every cat with a target looks it up by id every tick, and a strong cat looks
// for the nearest pile every few ticks; the grid lets its search look at the cells around it
// instead of every pile. Each answers exactly as the search through the whole list does: the
// first pile in list order with the id; the pile with the smallest Gap, the first in list order
// among equal ones.
//
// It is built afresh for each pass rather than kept from tick to tick: the state is a public
// struct that the game and the tests may edit between ticks, also through references kept from
// earlier, and no check that such an edit did not happen is cheaper than reading the piles once
// (rows kept from the last pass and compared with each pile cost as much as building anew).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "model/record_list.h"
#include "model/state.h"

namespace Zorvello {

class JunkGrid {
public:
    // Fewer piles are searched faster one by one.
    static constexpr std::size_t Worthwhile = 128;

    // Builds over the list as it is now, reading each pile once: the records lie scattered over
    // the heap, and reading them is most of the cost. The places are kept only when the piles are
    // many and every position is finite. While it is in use the piles keep their places, and
    // every change of what it keeps of them goes through it: a pile leaving the list (Removed),
    // claimed or let go (SetFree), its units taken (Took).
    void Build(RecordList<JunkPile>& junk) {
        active_ = false;
        placed_ = false;
        count_ = junk.size();
        units_ = 0;
        entries_.resize(count_);
        ascending_ = true;
        Id last = std::numeric_limits<Id>::min();
        for (std::size_t i = 0; i < count_; ++i) {
            JunkPile& j = junk[i];
            entries_[i] = {j.id, j.x, j.y, j.weight, static_cast<std::uint32_t>(i), &j, j.owner < 0};
            units_ += j.units;
            ascending_ &= j.id > last || i == 0;
            last = j.id;
        }
        // Ids are issued in order, so the entries are nearly always in order of id already; else
        // the ids are sorted apart, ties in list order.
        if (!ascending_) {
            ids_.resize(count_);
            for (std::size_t i = 0; i < count_; ++i)
                ids_[i] = {entries_[i].id, static_cast<std::uint32_t>(i)};
            std::sort(ids_.begin(), ids_.end(), [](const IdEntry& a, const IdEntry& b) {
                return a.id != b.id ? a.id < b.id : a.order < b.order;
            });
        }
        active_ = true;
        if (count_ < Worthwhile) return;
        // The entries stay in list order; each cell lists its piles' positions.
        start_.assign(Cells + 1, 0);
        cells_.resize(count_);
        bool finite = true;
        for (std::size_t i = 0; i < count_; ++i) {
            const Entry& e = entries_[i];
            finite &= (std::fabs(e.x) < Far) & (std::fabs(e.y) < Far);
            std::uint32_t c = Cell(e.x, e.y);
            cells_[i] = c;
            ++start_[c + 1];
        }
        if (!finite) return;
        for (std::size_t c = 1; c <= Cells; ++c) start_[c] += start_[c - 1];
        byCell_.resize(count_);
        fill_.assign(start_.begin(), start_.end() - 1);
        for (std::size_t i = 0; i < count_; ++i)
            byCell_[fill_[cells_[i]]++] = static_cast<std::uint32_t>(i);
        placed_ = true;
    }

    void Clear() { active_ = false; }

    // Usable while the list holds exactly the piles it was built over, less those removed.
    bool Active(std::size_t size) const { return active_ && size == count_; }
    // The piles are in the grid: Nearest below may be asked.
    bool Placed(std::size_t size) const { return placed_ && Active(size); }

    // The first pile in list order with this id, as the search through the list finds it.
    JunkPile* Find(Id id) {
        Entry* e = EntryOf(id, nullptr);
        return e ? e->pile : nullptr;
    }

    // The pile is about to leave the list.
    void Removed(const JunkPile* pile) {
        if (Entry* e = Of(pile)) {
            units_ -= pile->units;
            e->pile = nullptr;
            e->free = false;
            --count_;
        }
    }

    // The pile's owner changed: free when it has none.
    void SetFree(const JunkPile* pile, bool free) {
        if (Entry* e = Of(pile)) e->free = free;
    }

    // Units were taken from the pile.
    void Took(int units) { units_ -= units; }

    // The units of all piles in the list, while Active.
    long long Units() const { return units_; }

    // Where the pile is in the list now: its place when built, less the removals before it.
    std::size_t Position(const JunkPile* pile, const RecordList<JunkPile>& junk) {
        if (const Entry* e = Of(pile)) {
            for (std::size_t i = std::min<std::size_t>(e->order, junk.size() - 1);; --i) {
                if (&junk[i] == pile) return i;
                if (i == 0) break;
            }
        }
        return junk.size();
    }

    // As Nearest over the list for the free piles of at most `force` in weight; `from` must be
    // finite. Lowers `lightest` to the weight of every free pile it sees that is too heavy, and
    // sees them all when it finds nothing.
    JunkPile* Nearest(Point from, int force, int& lightest) const {
        int pc = Column(from.x), pr = Row(from.y);
        const Entry* best = nullptr;
        // No gap is above infinity nor an order above the largest: the first pile that may be
        // taken wins as it does in the list's search.
        float bestGap = INFINITY;
        std::uint32_t bestOrder = std::numeric_limits<std::uint32_t>::max();
        auto visit = [&](int row, int col) {
            std::size_t c = static_cast<std::size_t>(row * Cols + col);
            for (std::uint32_t k = start_[c]; k < start_[c + 1]; ++k) {
                const Entry* e = &entries_[byCell_[k]];
                if (!e->free) continue;
                if (e->weight > force) {
                    lightest = std::min(lightest, e->weight);
                    continue;
                }
                float dx = e->x - from.x;
                float dy = e->y - from.y;
                float g = std::sqrt(dx * dx + dy * dy);
                if (g < bestGap || (g == bestGap && e->order < bestOrder)) {
                    best = e;
                    bestGap = g;
                    bestOrder = e->order;
                }
            }
        };
        int reach = std::max(std::max(pc, Cols - 1 - pc), std::max(pr, Rows - 1 - pr));
        for (int r = 0; r <= reach; ++r) {
            // The ring of cells at distance r: its top and bottom rows, then its sides.
            int left = std::max(0, pc - r), right = std::min(Cols - 1, pc + r);
            if (pr - r >= 0)
                for (int col = left; col <= right; ++col) visit(pr - r, col);
            if (r > 0 && pr + r < Rows)
                for (int col = left; col <= right; ++col) visit(pr + r, col);
            for (int row = std::max(0, pr - r + 1); row <= std::min(Rows - 1, pr + r - 1); ++row) {
                if (pc - r >= 0) visit(row, pc - r);
                if (r > 0 && pc + r < Cols) visit(row, pc + r);
            }
            if (best && bestGap < Beyond(from, pc, pr, r)) break;
        }
        return best ? best->pile : nullptr;
    }

private:
    // What the searches read of a pile, kept here so that they read no pile record.
    struct Entry {
        Id id;
        float x;
        float y;
        int weight;
        std::uint32_t order;  // position in the list when built; removals keep the order
        JunkPile* pile;       // null once removed
        bool free;            // nobody owns it
    };

    struct IdEntry {
        Id id;
        std::uint32_t order;
    };

    // The first entry in list order with this id and a pile still in the list, and that pile
    // when one is given; null when there is none.
    Entry* EntryOf(Id id, const JunkPile* pile) {
        auto fits = [&](Entry& e) { return pile ? e.pile == pile : e.pile != nullptr; };
        if (ascending_) {
            auto e = std::lower_bound(entries_.begin(), entries_.end(), id,
                                      [](const Entry& x, Id value) { return x.id < value; });
            for (; e != entries_.end() && e->id == id; ++e)
                if (fits(*e)) return &*e;
            return nullptr;
        }
        auto e = std::lower_bound(ids_.begin(), ids_.end(), id,
                                  [](const IdEntry& x, Id value) { return x.id < value; });
        for (; e != ids_.end() && e->id == id; ++e)
            if (fits(entries_[e->order])) return &entries_[e->order];
        return nullptr;
    }

    // Its entry, or null when it has none.
    Entry* Of(const JunkPile* pile) {
        if (!active_) return nullptr;
        if (Entry* e = EntryOf(pile->id, pile)) return e;
        active_ = false;  // not under its id: the table no longer describes the list
        return nullptr;
    }

    // Cells of the ground where junk lands; a pile off it counts in the nearest edge cell, which
    // keeps every bound below true.
    static constexpr int Cols = 16, Rows = 12;
    static constexpr std::size_t Cells = Cols * Rows;
    static constexpr float Left = 0, Top = 150, CellW = 20, CellH = 20;
    static constexpr float Far = 1e30f;

    static int Column(float x) {
        float c = (x - Left) * (1.0f / CellW);
        return c >= 0 ? (c < Cols - 1 ? static_cast<int>(c) : Cols - 1) : 0;
    }
    static int Row(float y) {
        float r = (y - Top) * (1.0f / CellH);
        return r >= 0 ? (r < Rows - 1 ? static_cast<int>(r) : Rows - 1) : 0;
    }
    static std::uint32_t Cell(float x, float y) {
        return static_cast<std::uint32_t>(Row(y) * Cols + Column(x));
    }

    // A distance that no pile outside the cells within r of (pc, pr) comes closer than, less a
    // margin for the rounding of the cell edges and of each Gap; infinite when no cell is left.
    float Beyond(Point from, int pc, int pr, int r) const {
        float bound = INFINITY;
        if (pc - r > 0)
            bound = std::min(bound, from.x - (Left + static_cast<float>(pc - r) * CellW));
        if (pc + r < Cols - 1)
            bound = std::min(bound, Left + static_cast<float>(pc + r + 1) * CellW - from.x);
        if (pr - r > 0)
            bound = std::min(bound, from.y - (Top + static_cast<float>(pr - r) * CellH));
        if (pr + r < Rows - 1)
            bound = std::min(bound, Top + static_cast<float>(pr + r + 1) * CellH - from.y);
        if (bound == INFINITY) return bound;
        return bound - (1e-3f + 1e-4f * std::fabs(bound));
    }

    bool active_ = false;
    bool placed_ = false;
    bool ascending_ = true;  // the entries are in order of id
    std::size_t count_ = 0;
    long long units_ = 0;
    std::vector<std::uint32_t> start_;  // entries of cell c: start_[c] .. start_[c + 1]
    std::vector<std::uint32_t> fill_;
    std::vector<std::uint32_t> cells_;   // each pile's cell, by list position
    std::vector<std::uint32_t> byCell_;  // list positions, cell after cell
    std::vector<Entry> entries_;         // in list order
    std::vector<IdEntry> ids_;           // by id, then list position, unless ascending_
};

}  // namespace Zorvello
