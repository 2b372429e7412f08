#pragma once

// The report's tables: the numbers behind the charts, raw, as CSV text.

#include <cstdio>
#include <string>
#include <vector>

#include "report/record.h"

namespace Zorvello::sim {

// printf into a string, for the tables' and the page's numbers.
std::string Printf(const char* format, auto... values) {
    char b[512];
    std::snprintf(b, sizeof b, format, values...);
    return b;
}

struct Table {
    const char* file;
    std::string (*write)(const std::vector<RunRecord>& runs);
};

// Every table, in the order the page names them.
const std::vector<Table>& Tables();

// One row per absence: when the player left, for how long, what the catch-up earned and how it
// ended.
std::string AwayTable(const std::vector<RunRecord>& runs);

}  // namespace Zorvello::sim
