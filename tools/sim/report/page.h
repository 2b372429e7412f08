#pragma once

// The report's page: the run's parameters, each player's summary and markets, and the charts
// with what they show and how it is measured.

#include <string>
#include <vector>

#include "report/record.h"
#include "report/report.h"

namespace Zorvello::sim {

// Amounts read as the game shows them ("1,2M"); the tables keep the raw values. The wall times
// are in cells of class "wall", the one thing that differs between two reports of one game.
std::string Page(const ReportRequest& request, const std::vector<RunRecord>& runs, double wall);

}  // namespace Zorvello::sim
