/*
 * Turns a finished SimResult into text: level lines, one JSON line, a CSV table, a Markdown table
 * and an SVG chart. The writers only read the result and write to the stream they are given; the
 * file forms wrap three of them in WriteFile, which turns open and write failures into exceptions.
 * Game times read by people go through FormatGameTime, and points are brought to one scale by
 * PointsLog10, which feeds both the CSV and the chart. The chart first settles its ranges in a
 * PlotFrame, then maps every curve, gridline and label through it, so these line up only if the
 * ranges are set before anything is drawn.
 */
#include "tools/sim/SimReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace bramblewick {

namespace {

// Fixed-point notation with a set number of decimals, so 2.5 with 4 decimals gives 2.5000.
// Streaming the double directly would give six significant digits by default and could switch to
// an exponent.
std::string Fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// None yields an empty string, which leaves the last CSV column blank for ordinary samples. A new
// event without a case here would look the same as None.
const char* EventName(SimSample::Event event) {
    switch (event) {
        case SimSample::Event::LevelUp: return "levelup";
        case SimSample::Event::OfflineEarnings: return "offline";
        case SimSample::Event::None: break;
    }
    return "";
}

// Each source character is looked at once, so the ampersands of the inserted entities are not
// escaped again. Apostrophes pass unchanged, so the result fits element text and double-quoted
// attributes.
std::string XmlEscape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// The label of 10^decade in the game's own notation: 1, 10, 100, 1K, 10K, ... 1aa.
std::string DecadeLabel(int decade) {
    // Decade 4 gives 4 % 3 = 1, so "10", and 4 / 3 = 1, the suffix of the first thousand, so 10K.
    // The decade must not be negative, or the remainder would index before the array.
    static const char* const mantissas[] = {"1", "10", "100"};
    return std::string(mantissas[decade % 3]) + LInt::GetLevelLeter(decade / 3);
}

// Binary mode keeps the line ends as written on every platform, and trunc replaces an earlier
// file. The writer gets the open stream; the word in what serves only the error messages.
template <class F>
void WriteFile(const std::string& path, const char* what, F&& write) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw std::runtime_error("cannot write the " + std::string(what) + " file '" + path + "'");
    write(file);
    // Written data may still sit in the buffer, so an error such as a full disk can surface only
    // here. Leaving it to the destructor would lose the failure, since closing there reports
    // nothing.
    file.flush();
    if (!file) throw std::runtime_error("writing the " + std::string(what) + " file '" + path + "' failed");
}

// The plot's frame and its mapping from data to canvas coordinates.
struct PlotFrame {
    // The margins hold the title, tick labels and axis names. They leave a drawing area of 1000 -
    // 84 - 70 = 846 by 600 - 64 - 64 = 472 units.
    static constexpr double WIDTH = 1000.0;
    static constexpr double HEIGHT = 600.0;
    static constexpr double LEFT = 84.0;
    static constexpr double RIGHT = 70.0;
    static constexpr double TOP = 64.0;
    static constexpr double BOTTOM = 64.0;

    // Both ranges are divisors in the mappings below and must stay above zero.
    double _hours = 1.0;
    double _maxDecade = 3.0;

    double X(double hours) const { return LEFT + (WIDTH - LEFT - RIGHT) * std::clamp(hours / _hours, 0.0, 1.0); }
    // SVG's y grows downwards, so the height is subtracted from the bottom edge: 0 lands at 536
    // and _maxDecade at 64. Clamping keeps out-of-range values on the frame instead of outside it.
    double YPoints(double log10) const {
        return HEIGHT - BOTTOM - (HEIGHT - TOP - BOTTOM) * std::clamp(log10 / _maxDecade, 0.0, 1.0);
    }
    // Levels have their own scale on the same height, with level 0 at the bottom and the highest
    // level at the top, independent of the points range.
    double YLevel(double level) const {
        const double maxLevel = CoreConstants::MAX_LEVELS - 1;
        return HEIGHT - BOTTOM - (HEIGHT - TOP - BOTTOM) * std::clamp(level / maxLevel, 0.0, 1.0);
    }
};

// The step is in hours even when the labels count days, so the drawing loops need no conversion.
struct TimeAxis {
    double _stepHours;
    bool _inDays;
};

// Takes the first step that cuts the run into at most 12 intervals. For 30 hours, 2 h would give
// 15, so 3 h is used with 10; for 720 hours, 2 days would give 15, so 5 days is used with 6.
TimeAxis ChooseTimeAxis(double hours) {
    if (hours <= 48.0) {
        for (const double step : {0.25, 0.5, 1.0, 2.0, 3.0, 6.0, 12.0}) {
            if (hours / step <= 12.0) return {step, false};
        }
        return {12.0, false};
    }
    for (const double days : {1.0, 2.0, 5.0, 7.0, 10.0, 14.0, 30.0, 60.0, 90.0, 180.0, 365.0}) {
        if (hours / (24.0 * days) <= 12.0) return {24.0 * days, true};
    }
    // Beyond twelve 365-day years the step stays at one year and the number of ticks grows.
    return {24.0 * 365.0, true};
}

// Day steps are whole multiples of 24 hours, so rounding to no decimals loses nothing. With a
// quarter-hour step the labels read 0, 0.25, 0.50, 0.75, 1.
std::string TimeTickLabel(double hours, bool inDays) {
    if (inDays) return Fixed(hours / 24.0, 0);
    if (std::fabs(hours - std::round(hours)) < 1e-9) return Fixed(hours, 0);
    return Fixed(hours, 2);
}

}  // namespace

// Each _level stands for a factor of 1000 and so adds 3 to the logarithm: value 250 at level 2
// gives 2.398 + 6 = 8.398. Zero is handled first because its logarithm is minus infinity.
double PointsLog10(const LInt& amount) {
    if (amount._value == 0) return 0.0;
    return std::log10(static_cast<double>(amount._value)) + 3.0 * amount._level;
}

std::string FormatGameTime(double hours) {
    // Rounding to whole minutes comes before the split, so the carry reaches hours and days:
    // 23.995 hours is 1439.7 minutes, becomes 1440 and prints as 1d 00:00, not 23:60. Negative
    // input counts as zero.
    const auto totalMinutes = static_cast<long long>(std::llround(std::max(hours, 0.0) * 60.0));
    const long long days = totalMinutes / (24 * 60);
    const long long h = (totalMinutes / 60) % 24;
    const long long m = totalMinutes % 60;
    char buffer[64];
    if (days > 0) {
        std::snprintf(buffer, sizeof buffer, "%lldd %02lld:%02lld", days, h, m);
    } else {
        std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", h, m);
    }
    return buffer;
}

void WriteLevelLines(const SimResult& result, std::ostream& out) {
    double previous = 0.0;
    for (int32_t level = 0; level < CoreConstants::MAX_LEVELS; ++level) {
        const double at = result._levelReachedHours[static_cast<size_t>(level)];
        // An exact comparison works because the marker is stored as is, never computed. A skipped
        // level leaves previous alone, so the next gap is measured from the last level that was
        // reached.
        if (at == SimResult::NOT_REACHED) continue;
        out << "level " << level << " reached at " << FormatGameTime(at) << " (+" << FormatGameTime(at - previous)
            << ")\n";
        previous = at;
    }
}

std::string FormatJsonLine(const SimResult& result) {
    // The ordered variant keeps the keys in insertion order, where plain nlohmann::json would sort
    // them by name.
    nlohmann::ordered_json line;
    line["gameHours"] = result._gameHours;
    line["playerLevel"] = result._playerLevel;
    line["points"] = result._points.ToPackedString();
    line["hardCurrency"] = result._hardCurrency;
    line["skillPoints"] = result._skillPoints;
    line["ticks"] = result._ticks;
    line["wallSeconds"] = std::round(result._wallSeconds * 1000.0) / 1000.0;
    return line.dump();
}

// Rows follow the order of the samples, and several may share one time, as the balance before and
// after an offline payment does. No field is quoted, so none may contain a comma.
void WriteCsv(const SimResult& result, std::ostream& out) {
    out << "gameHours,playerLevel,points,pointsLog10,productionPerSecond,hardCurrency,skillPoints,event\n";
    for (const SimSample& s : result._samples) {
        out << Fixed(s._gameHours, 4) << ',' << s._playerLevel << ',' << s._points.ToPackedString() << ','
            << Fixed(PointsLog10(s._points), 3) << ',' << s._productionPerSecond.ToPackedString() << ','
            << s._hardCurrency << ',' << s._skillPoints << ',' << EventName(s._event) << '\n';
    }
}

void WriteMarkdownTable(const SimResult& result, std::ostream& out) {
    out << "| Level | Shown as | Reached after | Since previous level | Perks owned |\n";
    out << "|---:|---:|---:|---:|---:|\n";
    double previous = 0.0;
    for (int32_t level = 0; level < CoreConstants::MAX_LEVELS; ++level) {
        const double at = result._levelReachedHours[static_cast<size_t>(level)];
        // Unreached levels keep their row, with empty cells to fill the five columns, so the table
        // always has MAX_LEVELS rows.
        if (at == SimResult::NOT_REACHED) {
            out << "| " << level << " | " << level + 1 << " | not reached | | |\n";
            continue;
        }
        // The gap is taken from unrounded hours and can differ from the shown times: levels
        // reached at 1.6 and 2.4 minutes both print 00:02, yet the gap prints 00:01.
        out << "| " << level << " | " << level + 1 << " | " << FormatGameTime(at) << " | "
            << FormatGameTime(at - previous) << " | " << result._perksAtLevel[static_cast<size_t>(level)] << " |\n";
        previous = at;
    }
}

// SVG paints in document order, so the sequence here is also the layering: paper, away shading,
// grid, curves, milestones and finally the legend on top.
void WriteSvgPlot(const SimResult& result, std::ostream& out) {
    PlotFrame frame;
    // A floor of one minute keeps the time mapping from dividing by zero for an empty run.
    frame._hours = std::max(result._gameHours, 1.0 / 60.0);
    double maxLog = 3.0;
    for (const SimSample& s : result._samples) maxLog = std::max(maxLog, PointsLog10(s._points));
    // Up to 12 decades each gets a gridline. Above that the step is a multiple of 3, so the labels
    // stay at 1 with a suffix, and at most 12 intervals result: a maximum of 40 gives step 6 and a
    // top of 42.
    const int decadeStep = maxLog <= 12.0 ? 1 : 3 * static_cast<int>(std::ceil(maxLog / 36.0));
    frame._maxDecade = std::ceil(maxLog / decadeStep) * decadeStep;

    const double plotLeft = PlotFrame::LEFT;
    const double plotRight = PlotFrame::WIDTH - PlotFrame::RIGHT;
    const double plotTop = PlotFrame::TOP;
    const double plotBottom = PlotFrame::HEIGHT - PlotFrame::BOTTOM;
    const char* font = "font-family=\"DejaVu Sans, Verdana, sans-serif\"";

    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << PlotFrame::WIDTH << "\" height=\""
        << PlotFrame::HEIGHT << "\" viewBox=\"0 0 " << PlotFrame::WIDTH << ' ' << PlotFrame::HEIGHT << "\">\n";
    out << "<rect width=\"100%\" height=\"100%\" fill=\"#fbf6ea\"/>\n";
    const std::string title = "Bramblewick economy: " + FormatGameTime(result._gameHours) + " of game time, seed " +
                              std::to_string(result._seed) + ", away " + Fixed(result._awayHours, 1) + " h a day";
    out << "<text x=\"" << PlotFrame::WIDTH / 2 << "\" y=\"30\" text-anchor=\"middle\" font-size=\"18\" " << font
        << " fill=\"#3b2a1a\">" << XmlEscape(title) << "</text>\n";
    out << "<rect x=\"" << plotLeft << "\" y=\"" << plotTop << "\" width=\"" << plotRight - plotLeft
        << "\" height=\"" << plotBottom - plotTop << "\" fill=\"#fffdf7\" stroke=\"#8a7560\"/>\n";

    // Time away from the game: nothing is played there, the offline earnings arrive at its end.
    out << "<g fill=\"#e6dfcf\" fill-opacity=\"0.7\">\n";
    for (const SimAwayPeriod& away : result._awayPeriods) {
        const double x0 = frame.X(away._startHours);
        const double x1 = frame.X(away._endHours);
        // The minimum width keeps short absences visible in long runs: 8 hours in two years would
        // be only about 0.39 units wide.
        out << "<rect x=\"" << Fixed(x0, 1) << "\" y=\"" << plotTop << "\" width=\"" << Fixed(std::max(x1 - x0, 0.5), 1)
            << "\" height=\"" << plotBottom - plotTop << "\"/>\n";
    }
    out << "</g>\n";

    // Grid and axes.
    out << "<g stroke=\"#d9cfbd\" stroke-width=\"1\">\n";
    for (int d = 0; d <= static_cast<int>(frame._maxDecade); d += decadeStep) {
        const double y = frame.YPoints(d);
        out << "<line x1=\"" << plotLeft << "\" y1=\"" << Fixed(y, 1) << "\" x2=\"" << plotRight << "\" y2=\""
            << Fixed(y, 1) << "\"/>\n";
    }
    const TimeAxis axis = ChooseTimeAxis(frame._hours);
    // The slack keeps the final tick when the run length comes out a hair below a whole step. The
    // label loop further down uses the same bounds, so each line gets its label.
    for (double t = 0.0; t <= frame._hours + 1e-9; t += axis._stepHours) {
        const double x = frame.X(t);
        out << "<line x1=\"" << Fixed(x, 1) << "\" y1=\"" << plotTop << "\" x2=\"" << Fixed(x, 1) << "\" y2=\""
            << plotBottom << "\"/>\n";
    }
    out << "</g>\n";

    out << "<g font-size=\"12\" " << font << " fill=\"#5a4634\">\n";
    for (int d = 0; d <= static_cast<int>(frame._maxDecade); d += decadeStep) {
        // SVG text sits on its baseline, so moving it down by 4 roughly centres the 12-unit type
        // on its gridline.
        out << "<text x=\"" << plotLeft - 8 << "\" y=\"" << Fixed(frame.YPoints(d) + 4, 1)
            << "\" text-anchor=\"end\">" << XmlEscape(DecadeLabel(d)) << "</text>\n";
    }
    for (int level = 0; level < CoreConstants::MAX_LEVELS; level += 10) {
        out << "<text x=\"" << plotRight + 8 << "\" y=\"" << Fixed(frame.YLevel(level) + 4, 1)
            << "\" text-anchor=\"start\">" << level << "</text>\n";
    }
    // The top level is labelled separately because steps of ten reach it only when it is a
    // multiple of ten.
    out << "<text x=\"" << plotRight + 8 << "\" y=\"" << Fixed(frame.YLevel(CoreConstants::MAX_LEVELS - 1) + 4, 1)
        << "\" text-anchor=\"start\">" << CoreConstants::MAX_LEVELS - 1 << "</text>\n";
    for (double t = 0.0; t <= frame._hours + 1e-9; t += axis._stepHours) {
        out << "<text x=\"" << Fixed(frame.X(t), 1) << "\" y=\"" << plotBottom + 18
            << "\" text-anchor=\"middle\">" << TimeTickLabel(t, axis._inDays) << "</text>\n";
    }
    out << "</g>\n";
    out << "<g font-size=\"14\" " << font << " fill=\"#3b2a1a\">\n";
    out << "<text x=\"" << (plotLeft + plotRight) / 2 << "\" y=\"" << PlotFrame::HEIGHT - 18
        << "\" text-anchor=\"middle\">game time (" << (axis._inDays ? "days" : "hours")
        << "; shaded: away, paid as offline earnings)</text>\n";
    out << "<text transform=\"translate(22 " << (plotTop + plotBottom) / 2
        << ") rotate(-90)\" text-anchor=\"middle\" fill=\"#8e2f5a\">points (log scale)</text>\n";
    out << "<text transform=\"translate(" << PlotFrame::WIDTH - 18 << ' ' << (plotTop + plotBottom) / 2
        << ") rotate(90)\" text-anchor=\"middle\" fill=\"#2f6b2a\">player level</text>\n";
    out << "</g>\n";

    // Points balance.
    out << "<polyline fill=\"none\" stroke=\"#8e2f5a\" stroke-width=\"1.6\" stroke-linejoin=\"round\" points=\"";
    // Two samples at the same hour draw a vertical jump, which is how an offline payment shows at
    // the end of a shaded stretch. A zero balance lies on the bottom edge, like a balance of 1.
    for (const SimSample& s : result._samples) {
        out << Fixed(frame.X(s._gameHours), 1) << ',' << Fixed(frame.YPoints(PointsLog10(s._points)), 1) << ' ';
    }
    out << "\"/>\n";

    // Player level as steps at the moments each level was first reached.
    out << "<polyline fill=\"none\" stroke=\"#2f6b2a\" stroke-width=\"2.4\" stroke-linejoin=\"miter\" points=\"";
    double lastLevel = 0.0;
    out << Fixed(frame.X(0.0), 1) << ',' << Fixed(frame.YLevel(0.0), 1) << ' ';
    for (int32_t level = 0; level < CoreConstants::MAX_LEVELS; ++level) {
        const double at = result._levelReachedHours[static_cast<size_t>(level)];
        if (at == SimResult::NOT_REACHED) continue;
        // Two points per level make the step: first across at the old level, then straight up at
        // the same x. Without the first, the line would slope between levels and suggest gradual
        // progress.
        out << Fixed(frame.X(at), 1) << ',' << Fixed(frame.YLevel(lastLevel), 1) << ' ' << Fixed(frame.X(at), 1)
            << ',' << Fixed(frame.YLevel(level), 1) << ' ';
        lastLevel = level;
    }
    // Carries the last level flat to the end of the run, so a long stretch without a level-up
    // stays visible.
    out << Fixed(frame.X(frame._hours), 1) << ',' << Fixed(frame.YLevel(lastLevel), 1) << "\"/>\n";

    // Milestones a designer checks first.
    // A halo of the plot's paper keeps the labels readable over the lines.
    out << "<g font-size=\"11\" " << font
        << " fill=\"#2f6b2a\" stroke=\"#fffdf7\" stroke-width=\"3\" paint-order=\"stroke\">\n";
    // Each milestone indexes the level array directly, so it must stay below MAX_LEVELS.
    for (const int32_t milestone : {10, 30, 59}) {
        const double at = result._levelReachedHours[static_cast<size_t>(milestone)];
        if (at == SimResult::NOT_REACHED) continue;
        const double x = frame.X(at);
        const double y = frame.YLevel(milestone);
        // The marker switches off the stroke it would inherit from the group, since the halo is
        // meant for the text only.
        out << "<circle cx=\"" << Fixed(x, 1) << "\" cy=\"" << Fixed(y, 1)
            << "\" r=\"4\" fill=\"#2f6b2a\" stroke=\"none\"/>\n";
        // Below and to the right of the point the rising step line leaves room; near the right
        // edge the label goes to the left.
        const bool leftOfPoint = x > plotRight - 160.0;
        out << "<text x=\"" << Fixed(leftOfPoint ? x - 8 : x + 8, 1) << "\" y=\"" << Fixed(y + 16, 1)
            << "\" text-anchor=\"" << (leftOfPoint ? "end" : "start") << "\">level " << milestone << " at "
            << FormatGameTime(at) << "</text>\n";
    }
    out << "</g>\n";

    // Legend.
    out << "<g font-size=\"13\" " << font << " fill=\"#3b2a1a\">\n";
    out << "<rect x=\"" << plotLeft + 12 << "\" y=\"" << plotTop + 12
        << "\" width=\"170\" height=\"50\" rx=\"6\" fill=\"#fffdf7\" fill-opacity=\"0.9\" stroke=\"#c9b99f\"/>\n";
    out << "<line x1=\"" << plotLeft + 22 << "\" y1=\"" << plotTop + 30 << "\" x2=\"" << plotLeft + 48 << "\" y2=\""
        << plotTop + 30 << "\" stroke=\"#8e2f5a\" stroke-width=\"2\"/>\n";
    out << "<text x=\"" << plotLeft + 56 << "\" y=\"" << plotTop + 34 << "\">points</text>\n";
    out << "<line x1=\"" << plotLeft + 22 << "\" y1=\"" << plotTop + 50 << "\" x2=\"" << plotLeft + 48 << "\" y2=\""
        << plotTop + 50 << "\" stroke=\"#2f6b2a\" stroke-width=\"2.4\"/>\n";
    out << "<text x=\"" << plotLeft + 56 << "\" y=\"" << plotTop + 54 << "\">player level</text>\n";
    out << "</g>\n";
    out << "</svg>\n";
}

// The writer sees a plain ostream, so the file holds exactly what WriteCsv would send to any other
// stream.
void WriteCsvFile(const SimResult& result, const std::string& path) {
    WriteFile(path, "CSV", [&](std::ostream& out) { WriteCsv(result, out); });
}

void WriteSvgPlotFile(const SimResult& result, const std::string& path) {
    WriteFile(path, "plot", [&](std::ostream& out) { WriteSvgPlot(result, out); });
}

void WriteMarkdownFile(const SimResult& result, const std::string& path) {
    WriteFile(path, "Markdown", [&](std::ostream& out) { WriteMarkdownTable(result, out); });
}

}  // namespace bramblewick
