// The benchmark program's entry: every benchmark as usual, but a run in which any benchmark
// reports an error (a level that could not be played, a shop that did not fill) exits 1 and names
// them, so that a figure that is no longer measured fails the run instead of passing silently.
#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Passes everything on to the usual display and keeps the names of the runs that failed.
class ErrorCountingReporter final : public benchmark::BenchmarkReporter {
public:
    explicit ErrorCountingReporter(benchmark::BenchmarkReporter* display) : display_(display) {}

    bool ReportContext(const Context& context) override {
        display_->SetOutputStream(&GetOutputStream());
        display_->SetErrorStream(&GetErrorStream());
        return display_->ReportContext(context);
    }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.error_occurred) failed_.push_back(run.benchmark_name() + ": " + run.error_message);
        display_->ReportRuns(runs);
    }
    void Finalize() override { display_->Finalize(); }

    const std::vector<std::string>& failed() const { return failed_; }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> display_;
    std::vector<std::string> failed_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ErrorCountingReporter reporter(benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.failed().empty()) return 0;
    std::cerr << reporter.failed().size() << " benchmark run(s) reported an error:\n";
    for (const std::string& line : reporter.failed()) std::cerr << "  " << line << '\n';
    return 1;
}
