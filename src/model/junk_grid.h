#pragma once

// The junk piles by where they lie, for the cats' nearest-pile searches during one pass over the
// cats. A late alley has hundreds of piles and a strong cat looks for the next one every few
// ticks; the grid lets its search look at the cells around it instead of every pile. It finds
// exactly what the search over the whole list finds: the pile with the smallest Gap, the first
// in list order among equal ones.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "model/record_list.h"
#include "model/state.h"

namespace Zorvello {

class JunkGrid {
public:
    // Fewer piles are searched faster one by one.
    static constexpr std::size_t Worthwhile = 128;

    // Builds over the list as it is now; unusable when the piles are few or a position is not
    // finite. While it is in use the piles keep their places, and every change of what it keeps of
    // them goes through it: a pile leaving the list (Removed), claimed or let go (SetFree).
    void Build(RecordList<JunkPile>& junk) {
        active_ = false;
        count_ = junk.size();
        if (count_ < Worthwhile) return;
        start_.assign(Cells + 1, 0);
        cells_.resize(count_);
        for (std::size_t i = 0; i < count_; ++i) {
            const JunkPile& j = junk[i];
            if (!(std::fabs(j.x) < Far) || !(std::fabs(j.y) < Far)) return;
            std::uint32_t c = Cell(j.x, j.y);
            cells_[i] = c;
            ++start_[c + 1];
        }
        for (std::size_t c = 1; c <= Cells; ++c) start_[c] += start_[c - 1];
        entries_.resize(count_);
        fill_.assign(start_.begin(), start_.end() - 1);
        for (std::size_t i = 0; i < count_; ++i) {
            JunkPile& j = junk[i];
            entries_[fill_[cells_[i]]++] = {j.x, j.y, j.weight, static_cast<std::uint32_t>(i),
                                            &j, j.owner < 0};
        }
        active_ = true;
    }

    void Clear() { active_ = false; }

    // Usable while the list holds exactly the piles it was built over, less those removed.
    bool Active(std::size_t size) const { return active_ && size == count_; }

    // The pile is about to leave the list.
    void Removed(const JunkPile* pile) {
        if (Entry* e = Find(pile)) {
            e->pile = nullptr;
            e->free = false;
            --count_;
        }
    }

    // The pile's owner changed: free when it has none.
    void SetFree(const JunkPile* pile, bool free) {
        if (Entry* e = Find(pile)) e->free = free;
    }

    // As Nearest over the list for the free piles of at most `force` in weight; `from` must be
    // finite. Lowers `lightest` to the weight of every free pile it sees that is too heavy, and
    // sees them all when it finds nothing.
    JunkPile* Nearest(Point from, int force, int& lightest) const {
        int pc = Column(from.x), pr = Row(from.y);
        const Entry* best = nullptr;
        float bestGap = 0;
        int reach = std::max(std::max(pc, Cols - 1 - pc), std::max(pr, Rows - 1 - pr));
        for (int r = 0; r <= reach; ++r) {
            for (int row = std::max(0, pr - r); row <= std::min(Rows - 1, pr + r); ++row) {
                bool edgeRow = row == pr - r || row == pr + r;
                for (int col = std::max(0, pc - r); col <= std::min(Cols - 1, pc + r); ++col) {
                    if (!edgeRow && col != pc - r && col != pc + r) {
                        col = std::max(col, pc + r - 1);  // the ring's inside was seen before
                        continue;
                    }
                    std::size_t c = static_cast<std::size_t>(row * Cols + col);
                    const Entry* end = entries_.data() + start_[c + 1];
                    for (const Entry* e = entries_.data() + start_[c]; e != end; ++e) {
                        if (!e->free) continue;
                        if (e->weight > force) {
                            lightest = std::min(lightest, e->weight);
                            continue;
                        }
                        float dx = e->x - from.x;
                        float dy = e->y - from.y;
                        float g = std::sqrt(dx * dx + dy * dy);
                        if (!best || g < bestGap || (g == bestGap && e->order < best->order)) {
                            best = e;
                            bestGap = g;
                        }
                    }
                }
            }
            if (best && bestGap < Beyond(from, pc, pr, r)) break;
        }
        return best ? best->pile : nullptr;
    }

private:
    // What the searches read of a pile, kept here so that they read no pile record.
    struct Entry {
        float x;
        float y;
        int weight;
        std::uint32_t order;  // position in the list when built; removals keep the order
        JunkPile* pile;       // null once removed
        bool free;            // nobody owns it
    };

    Entry* Find(const JunkPile* pile) {
        if (!active_) return nullptr;
        std::size_t c = Cell(pile->x, pile->y);
        for (std::uint32_t e = start_[c]; e < start_[c + 1]; ++e)
            if (entries_[e].pile == pile) return &entries_[e];
        active_ = false;  // not where it was put: the grid no longer describes the list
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
    std::size_t count_ = 0;
    std::vector<std::uint32_t> start_;  // entries of cell c: start_[c] .. start_[c + 1]
    std::vector<std::uint32_t> fill_;
    std::vector<std::uint32_t> cells_;  // each pile's cell, by list position
    std::vector<Entry> entries_;
};

}  // namespace Zorvello
