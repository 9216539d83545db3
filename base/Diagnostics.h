#pragma once
// Where diagnostics go: an operation the core refuses, a failed assertion, a cloud call that failed.
// Each report is one line. By default a line goes to standard error; a test (or a tool) can take the
// lines instead, which also works where standard error cannot be redirected (the browser).
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace bramblewick {

class Diagnostics {
public:
    using Sink = std::function<void(std::string_view line)>;

    static void ReportLine(std::string_view line);
    // Streams the parts into one line: Report("Position ", position, " is taken").
    template <typename... Parts>
    static void Report(const Parts&... parts) {
        std::ostringstream line;
        (line << ... << parts);
        ReportLine(line.str());
    }
    // Sends the lines to the sink from now on (an empty one restores standard error); returns the
    // sink it replaces.
    static Sink SetSink(Sink sink);
};

// Takes every line reported while it lives, and puts the previous sink back at the end.
class DiagnosticsCapture {
public:
    DiagnosticsCapture();
    ~DiagnosticsCapture();
    DiagnosticsCapture(const DiagnosticsCapture&) = delete;
    DiagnosticsCapture& operator=(const DiagnosticsCapture&) = delete;

    const std::vector<std::string>& Lines() const { return _lines; }
    // The lines as standard error would have shown them, each ended by a line break.
    std::string Text() const;

private:
    Diagnostics::Sink _previous;
    std::vector<std::string> _lines;
};

}  // namespace bramblewick
