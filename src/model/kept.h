#pragma once

// What the model keeps between its steps only to run them faster: scratch that saves allocations,
// and tables that stand for a pass over a list while the list stands. Only the model's own sources
// include this header, so a cache added or changed here rebuilds the model and nothing that merely
// uses it. None of it is part of the state: what is kept beside a list is of that list's count of
// changes, so a copied model's looks afresh (ChangesSeen).

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "model/id_index.h"
#include "model/junk_grid.h"
#include "model/model.h"

namespace Zorvello {

struct PurroModel::OpenPile {
    Id pile;
    std::size_t first;  // index in boxes of the pile's first box
    int count;
};

// What the idle cats' searches are known to find nothing of, during one pass of Tick over the
// cats: most cats of a late game are too weak for what lies about, and would each search every
// pile and box in vain. A search finding nothing marks its kind up to the force below the
// lightest free thing it saw; anything turning claimable clears the marks (ForgetNothing).
struct PurroModel::NothingToClaim {
    bool active = false;
    int junk = 0;    // cats of at most this force find no junk they may take
    int closed = 0;  // nor a closed box they may break
    bool open = false;
};

// What the model keeps beside a list is of the list's count of changes (RecordList::Changes)
// `at`; a copy is of none, and looks afresh, as the list it would be of is another.
struct PurroModel::ChangesSeen {
    static constexpr std::uint64_t Never = std::numeric_limits<std::uint64_t>::max();
    ChangesSeen() = default;
    ChangesSeen(const ChangesSeen&) {}
    ChangesSeen& operator=(const ChangesSeen&) {
        at = Never;
        return *this;
    }
    std::uint64_t at = Never;
};

// The cats of each class while the list of cats has not changed since they were counted:
// every delivery of a breeding alley asks for its class's count. The model's passes over the
// cats take them untracked, as no pass changes a cat's class.
struct PurroModel::ClassCounts : ChangesSeen {
    std::array<int, CatClasses> cats{};
};

// What the last fear pass left: the first `hiding` cats hidden and the rest out, while the
// list of cats has not changed since (only that pass sets whether a cat hides). With no rival
// about, every tick would otherwise walk all the cats to leave them as they are.
struct PurroModel::FearLeft : ChangesSeen {
    std::size_t hiding = 0;
};

// The boxes' share of the shop's mess, summed in list order, while the list of boxes stands
// and no box has opened since: an opening is the only change the model makes to a box that
// moves it (a broken box counts as a closed one).
struct PurroModel::BoxMess : ChangesSeen {
    double sum = 0;
};

// While the list of boxes has not changed since they were looked at but by the model's own
// steps, which tell of theirs: the boxes the tick's loop would change, in list order (the
// broken ones and those whose pause is not +0), and how many boxes are open. The loop leaves
// every other box as it is, and a busy alley has a hundred boxes and a handful of them just
// hit; a cat with room in its bag looks for open ones, and the cat at a box takes its carton
// as it opens. Kept only while the ids ascend along the list, so that a box hit enters at its
// place by its id.
struct PurroModel::KeptBoxes : ChangesSeen {
    std::vector<Box*> waiting;
    std::size_t open = 0;
};

// The cats the last pass over them left parked, by their place in the list, while the list
// has not changed since: at home, empty-handed, with no target and nothing running down. A
// parked cat of a class known to find nothing would go home, where it is: most cats of a late
// alley, which the pass then passes without reading their records. So would a cat hiding at
// rest at home, loaded or not, while it still hides.
struct PurroModel::ParkedCats : ChangesSeen {
    static constexpr int No = std::numeric_limits<int>::max();  // above every mark
    // A hiding cat at rest at home, whatever it carries: above every force.
    static constexpr int Hiding = *std::max_element(Force.begin(), Force.end()) + 1;
    std::vector<int> force;  // a parked cat's force, Hiding, else No
};

struct PurroModel::Kept {
    Kept();

    std::vector<OpenPile> pileScratch;  // reused by Dispense, so a drop allocates nothing
    // The boxes' anchors for the drop spot's search, as columns of x and of y: the first `anchors`
    // entries, then when all are finite the first again up to a multiple of four.
    std::vector<float> anchorXs, anchorYs;
    std::size_t anchors = 0;
    bool anchorsFinite = true;
    // The anchors seen while filling the columns, by their bits (a table of this drop's stamp).
    static constexpr std::size_t AnchorSlots = 512;
    std::array<std::uint64_t, AnchorSlots> anchorKeys{};
    std::array<std::uint32_t, AnchorSlots> anchorStamps{};
    std::uint32_t anchorStamp = 0;
    // The rivals' walk goes over this copy: a rival that has fled off the alley leaves `rivals`
    // during the walk. Records have stable addresses, so the copy holds pointers.
    std::vector<Rival*> rivalScratch;
    NothingToClaim nothing;
    JunkGrid piles;  // the piles by id and by place, kept from pass to pass
    ClassCounts classCounts;
    FearLeft fearLeft;
    BoxMess boxMess;
    KeptBoxes keptBoxes;
    ParkedCats parked;
    IdIndex<Box> boxIds;  // the boxes by id, kept from tick to tick
    // Scratch of an opening (sales.cpp), kept so that it allocates nothing once warm.
    // Catalog positions by rarity: the first rarityCount[k] of byRarity[k].
    std::array<std::vector<std::uint32_t>, 4> byRarity;
    std::array<std::size_t, 4> rarityCount{};
    // Item texts of delivered loads, for the next loads to reuse (a late alley's cats carry
    // several a second).
    static constexpr std::size_t MaxSpareTexts = 256;
    std::vector<std::string> spareTexts;
    std::vector<JunkPile*> boxPiles;
    std::vector<JunkPile*> itemPile;       // by catalog position
    std::vector<std::string> catalogSeen;  // the catalog's ids as the openings last saw them
    bool catalogDistinct = true;           // no two of catalogSeen alike
    std::vector<std::size_t> albumAt;      // by catalog position: where its id was in the album
    std::vector<char> albumSure;           // and that a catch-up's opening found it there
};

inline bool PurroModel::FindsNothing(int force) const {
    const NothingToClaim& n = kept_->nothing;
    return n.active && force <= n.junk && n.open && force <= n.closed;
}

inline void PurroModel::ForgetNothing() {
    NothingToClaim& n = kept_->nothing;
    n.junk = 0;
    n.closed = 0;
    n.open = false;
}

inline Box* PurroModel::BoxById(Id id) {
    return kept_->boxIds.Find(S.boxes, id);
}

}  // namespace Zorvello
