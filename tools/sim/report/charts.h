#pragma once

// The report's charts, drawn with cairo into PNG files. Every chart shows all the runs, one
// colour per player, over the same hours so that their pace can be compared.

#include <string>
#include <vector>

#include "report/record.h"

namespace Zorvello::sim {

struct Chart {
    const char* file;     // the PNG's name in the report folder
    std::vector<const char*> tables;  // the tables behind it
    const char* title;
    const char* caption;  // what it shows and how it is measured
};

// In the order the page shows them.
const std::vector<Chart>& Charts();

// Draws the chart `file` of Charts() for the runs over `hours` into `path`; false with the
// reason in `error` when it cannot be written.
bool DrawChart(const std::string& file, const std::vector<RunRecord>& runs, double hours,
               const std::string& path, std::string& error);

}  // namespace Zorvello::sim
