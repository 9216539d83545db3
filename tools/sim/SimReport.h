#pragma once
// Turns a simulated run into what a designer reads: the level table, the final JSON line, a CSV
// time series and an SVG chart.
#include <ostream>
#include <string>

#include "tools/sim/SimResult.h"

namespace bramblewick {

// log10 of a points amount; 0 for zero (the charts start at 1 point).
double PointsLog10(const LInt& amount);

// "hh:mm" below a day, "Nd hh:mm" from a day on.
std::string FormatGameTime(double hours);

// One line per level reached: "level 12 reached at 1d 03:20 (+00:41)".
void WriteLevelLines(const SimResult& result, std::ostream& out);
// {"gameHours":..,"playerLevel":..,"points":"v;l","hardCurrency":..,"skillPoints":..,"ticks":..,"wallSeconds":..}
std::string FormatJsonLine(const SimResult& result);
void WriteCsv(const SimResult& result, std::ostream& out);
void WriteSvgPlot(const SimResult& result, std::ostream& out);
void WriteMarkdownTable(const SimResult& result, std::ostream& out);

// File forms: throw std::runtime_error naming the path when it cannot be written.
void WriteCsvFile(const SimResult& result, const std::string& path);
void WriteSvgPlotFile(const SimResult& result, const std::string& path);
void WriteMarkdownFile(const SimResult& result, const std::string& path);

}  // namespace bramblewick
