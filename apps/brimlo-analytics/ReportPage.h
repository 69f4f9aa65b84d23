#pragma once
// The report as one self-contained HTML page: inline style and SVG, no network.
#include "AnalyticsSummary.h"

#include <string>

namespace report {

std::string ReportPage(const AnalyticsSummary& summary, const std::string& sourceName);

}  // namespace report
