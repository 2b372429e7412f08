// Rows that follow each other down a menu, checked as the player sees them: each starts where the
// one before it ends or below, none is empty, and the last ends inside the menu's height. Boxes in
// layout units, from the menu's top.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zorvello {

struct MenuRow {
    std::string name;
    float top = 0;
    float height = 0;
};

inline ::testing::AssertionResult RowsFollowAndFit(const std::vector<MenuRow>& rows,
                                                   float menuHeight) {
    float end = 0;
    for (const MenuRow& row : rows) {
        if (row.height <= 0) return ::testing::AssertionFailure() << row.name << " has no height";
        if (row.top < end)
            return ::testing::AssertionFailure() << row.name << " starts at " << row.top
                                                 << ", over the row before it (to " << end << ")";
        end = row.top + row.height;
    }
    if (end > menuHeight)
        return ::testing::AssertionFailure() << rows.back().name << " ends at " << end
                                             << ", below the menu's height " << menuHeight;
    return ::testing::AssertionSuccess();
}

}  // namespace Zorvello
