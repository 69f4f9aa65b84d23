#include "engine/core/Log.h"

#include "engine/core/CoreModuleState.h"

#include <cstdio>
#include <exception>
#include <utility>

namespace engine {
namespace {

using SinkEntry = LogState::SinkEntry;

LogState& State() { return CoreModuleState::Get().log; }

}  // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

int Debug::AddSink(Sink sink) {
    auto& s = State();
    s.sinks.push_back({s.nextId, std::move(sink)});
    return s.nextId++;
}

void Debug::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Debug::SetEcho(bool echo) { State().echo = echo; }

void Debug::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    LogLine line{level, std::string(text)};
    if (s.echo) {
        std::fprintf(stderr, "%s%s\n", level == LogLevel::Error ? "error: " : "", line.text.c_str());
    }
    // By index: a sink may add another while being called. A sink that removes one while being
    // called may make the next one miss this line, never crash.
    for (std::size_t i = 0; i < s.sinks.size(); ++i) {
        Debug::Sink sink = s.sinks[i].sink;  // a copy: the vector may move while it runs
        const int id = s.sinks[i].id;
        try {
            sink(line);
        } catch (const std::exception& e) {
            // Not through the console: a sink that always throws would recurse without end.
            std::fprintf(stderr, "error: console sink %d failed: %s\n", id, e.what());
        } catch (...) {
            std::fprintf(stderr, "error: console sink %d failed\n", id);
        }
    }
}

LogCapture::LogCapture() {
    sink_ = Debug::AddSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { Debug::RemoveSink(sink_); }

bool LogCapture::Contains(std::string_view fragment, LogLevel level) const {
    for (const auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& l : lines_) n += l.level == level ? 1 : 0;
    return n;
}

}  // namespace engine
