#include "base/Diagnostics.h"

#include <iostream>
#include <mutex>
#include <utility>

namespace bramblewick {
namespace {

// Cloud completions are taken out on the frame loop, but a worker may still report; the lock keeps
// a report from meeting a sink that is being replaced.
std::mutex& SinkLock() {
    static std::mutex lock;
    return lock;
}

Diagnostics::Sink& CurrentSink() {
    static Diagnostics::Sink sink;
    return sink;
}

}  // namespace

void Diagnostics::ReportLine(std::string_view line) {
    std::lock_guard<std::mutex> hold(SinkLock());
    if (CurrentSink()) {
        CurrentSink()(line);
        return;
    }
    std::cerr << line << std::endl;
}

Diagnostics::Sink Diagnostics::SetSink(Sink sink) {
    std::lock_guard<std::mutex> hold(SinkLock());
    return std::exchange(CurrentSink(), std::move(sink));
}

DiagnosticsCapture::DiagnosticsCapture() {
    _previous = Diagnostics::SetSink([this](std::string_view line) { _lines.emplace_back(line); });
}

DiagnosticsCapture::~DiagnosticsCapture() { Diagnostics::SetSink(std::move(_previous)); }

std::string DiagnosticsCapture::Text() const {
    std::string text;
    for (const std::string& line : _lines) {
        text += line;
        text += '\n';
    }
    return text;
}

}  // namespace bramblewick
