// Building one calculation report from a window and writing it as PDF (the
// preview's "Сохранить PDF" without the file): target 100 ms. Run it in a
// ready working directory; --table=FILE appends the summary row.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <fstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "bom/Form5.h"
#include "strength/Form2.h"
#include "ui/ReportView.h"

namespace {

constexpr double kTargetMs = 100;

// Keeps the median CPU time of the repetitions for the table.
class Reporter : public benchmark::ConsoleReporter {
public:
    // Stays negative until a median arrives, which main takes as nothing to write to the table.
    double ms = -1;
    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        // The repetitions also yield a mean and a deviation, so only the median aggregate is
        // picked. Its time is already in milliseconds, the unit set at registration.
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                ms = r.GetAdjustedCPUTime();
    }
};

}  // namespace

int main(int argc, char **argv) {
    std::string table;
    std::vector<char *> args;
    // Takes --table= out before the benchmark library parses the rest; the program name stays
    // first in args.
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--table=", 0) == 0)
            table = a.substr(8);
        else
            args.push_back(argv[i]);
    }
    // Must precede QApplication, which loads its platform plugin on construction; offscreen needs
    // no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps a reference to this count, so it must outlive qapp. At 1, Qt sees only
    // the program name and none of the benchmark flags.
    int qargc = 1;
    QApplication qapp(qargc, argv);
    veltra::RecordingServices services([](const std::string &) {});
    veltra::App app(services, ',');
    app.ctx.quit = [] {};
    app.start();
    // Done once, outside the timed loop, so its cost is not measured.
    app.Form2->N1471Click();

    benchmark::RegisterBenchmark("report: wall strength, built and written as PDF",
                                 [&](benchmark::State &st) {
                                     for (auto _ : st) {
                                         const veltra::Report r =
                                             veltra::CompleteReport(*app.Form2, *app.Form2);
                                         benchmark::DoNotOptimize(veltra::ui::ReportPdf(r));
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3);
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // A filter that matches no benchmark leaves ms at -1 and adds no row. Exactly 100 ms still
    // counts as "ok"; 100.5 is "over".
    if (!table.empty() && reporter.ms >= 0) {
        std::ofstream out(table, std::ios::app);
        out << "report: wall strength, built and written as PDF\t" << reporter.ms << "\tms\t"
            << kTargetMs << '\t' << (reporter.ms <= kTargetMs ? "ok" : "over") << '\n';
    }
    return 0;
}
