#pragma once

#include <string>
#include <vector>

#include "game/pilot/level_report.h"

// The report file of an autoplay run: a JSON object with one record per level played, in the
// order played, under "levels", and their sums under "totals".
std::string AutoplayReportJson(const std::vector<LevelReport>& levels);
