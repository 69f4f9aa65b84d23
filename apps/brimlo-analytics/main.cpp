// brimlo-analytics: reads the local analytics log of a data folder and writes a report page.
#include "AnalyticsSummary.h"

#include "ReportPage.h"
#include "SampleData.h"
#include "engine/core/ArgReader.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/platform/EventStore.h"
#include "engine/platform/EventStoreReader.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Goes to stdout when help is asked for and to stderr after a mistake. The range and default of
// the days repeat what main checks, so change them together.
constexpr const char* kUsage =
    "usage: brimlo-analytics report --data DIR --out FILE.html\n"
    "       brimlo-analytics sample --data DIR [--days N] [--seed S]\n"
    "  report  writes one self-contained page: events per day, the level funnel, ad shows per\n"
    "          placement and revenue, from DIR/analytics.db (read only)\n"
    "  sample  writes N days (1 to 366, default 7) of made-up play to a new DIR/analytics.db\n";

// Exit code 1 stands for a command that was understood but failed; Usage returns 2 for a faulty
// command line, so scripts can tell them apart.
int Fail(const std::string& message) {
    std::fprintf(stderr, "brimlo-analytics: %s\n", message.c_str());
    return 1;
}

int Usage(const std::string& message) {
    std::fprintf(stderr, "brimlo-analytics: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// Reads the log, sums it up and builds the whole page in memory before the output is written, so a
// log that cannot be read leaves an earlier report as it was.
int Report(const std::filesystem::path& dataDir, const std::filesystem::path& out) {
    const auto file = dataDir / engine::EventStore::kFileName;
    std::string error;
    auto contents = engine::EventStoreReader::Read(file, error);
    if (!contents) return Fail(error);
    const std::string page = report::ReportPage(report::AnalyticsSummary::From(*contents), file.string());
    if (!engine::WriteFileAtomically(out, page, error)) return Fail(error);
    std::printf("%s: %zu events, %zu user properties\n", out.string().c_str(), contents->events.size(),
                contents->userProperties.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Debug::SetEcho(true);
    if (argc < 2) return Usage("no command");
    const std::string command = argv[1];
    // Answered before the options are parsed, so help needs no data folder.
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::map<std::string, std::string> options;
    // The list begins with the command itself, so reading starts at index 1.
    for (engine::ArgReader r({argv + 1, argv + argc}, 1); !r.Done(); r.Next()) {
        const std::string key = r.Current();
        // The name is checked before its value is read, so a mistyped option is reported as
        // unknown and not as lacking a value. Both commands accept all four names here.
        if (key != "--data" && key != "--out" && key != "--days" && key != "--seed") return Usage("unknown option " + key);
        std::string error;
        const std::string* value = r.Value(error);
        if (!value) return Usage(error);
        // An option given twice keeps its last value.
        options[key] = *value;
    }
    // Checked ahead of the command, since report and sample both need the folder.
    if (!options.count("--data")) return Usage("--data DIR is required");
    const std::filesystem::path dataDir = options["--data"];
    if (command == "report") {
        if (!options.count("--out")) return Usage("--out FILE.html is required");
        return Report(dataDir, options["--out"]);
    }
    if (command == "sample") {
        // The default goes through the same parser as a typed value, so there is one path to
        // check. The upper limit also lets the result fit an int below.
        const auto days = engine::ParseWhole(options.count("--days") ? options["--days"] : "7", 1, 366);
        if (!days) return Usage("--days takes a whole number from 1 to 366");
        // The upper limit is the largest 32-bit unsigned number, so the cast below loses nothing.
        const auto seed = engine::ParseWhole(options.count("--seed") ? options["--seed"] : "1", 0, 4294967295L);
        if (!seed) return Usage("--seed takes a whole number from 0 to 4294967295");
        std::string error;
        if (!report::WriteSampleData(dataDir, static_cast<int>(*days), static_cast<std::uint32_t>(*seed), error))
            return Fail(error);
        std::printf("%s: %d days of sample play written\n", (dataDir / engine::EventStore::kFileName).string().c_str(), static_cast<int>(*days));
        return 0;
    }
    return Usage("unknown command " + command);
}
