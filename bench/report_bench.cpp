// Building one calculation report from a window and writing it as PDF (the
// preview's "Сохранить PDF" without the file): target 100 ms; a calculation
// note of 20 sections recomputed, laid out on framed sheets and written as
// PDF: target 1 s. Run it in a ready working directory; --table=FILE appends
// the summary rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CalcFiles.h"
#include "app/NoteWindow.h"
#include "bom/Form5.h"
#include "strength/Form2.h"
#include "ui/ReportView.h"

namespace {

constexpr double kTargetMs = 100;

// Keeps the median CPU time of the repetitions for the table.
class Reporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;  // by the benchmark's name
    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                ms[r.run_name.function_name] = r.GetAdjustedCPUTime();
    }
};

constexpr const char *kReport = "report: wall strength, built and written as PDF";
constexpr const char *kNote = "note: 20 sections, recomputed and written as PDF";
constexpr double kNoteTargetMs = 1000;

}  // namespace

int main(int argc, char **argv) {
    std::string table;
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--table=", 0) == 0)
            table = a.substr(8);
        else
            args.push_back(argv[i]);
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qargc = 1;
    QApplication qapp(qargc, argv);
    veltra::RecordingServices services([](const std::string &) {});
    veltra::App app(services, ',');
    app.ctx.quit = [] {};
    app.start();
    app.Form2->N1471Click();

    // Four windows' calculations five times over.
    for (int i = 0; i < 5; ++i)
        for (const char *w : {"Form2", "teploprov", "smolpro4n", "Form5"})
            app.note->addSection(*app.calc->window(w));

    benchmark::RegisterBenchmark(kReport,
                                 [&](benchmark::State &st) {
                                     for (auto _ : st) {
                                         const veltra::Report r =
                                             veltra::CompleteReport(*app.Form2, *app.Form2);
                                         benchmark::DoNotOptimize(veltra::ui::ReportPdf(r));
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3);
    benchmark::RegisterBenchmark(kNote,
                                 [&](benchmark::State &st) {
                                     for (auto _ : st) {
                                         const veltra::Report r =
                                             veltra::CompleteReport(*app.note, *app.note);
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
    if (!table.empty()) {
        std::ofstream out(table, std::ios::app);
        for (const auto &[name, target] : {std::pair{kReport, kTargetMs}, {kNote, kNoteTargetMs}}) {
            const auto it = reporter.ms.find(name);
            if (it == reporter.ms.end()) continue;
            out << name << '\t' << it->second << "\tms\t" << target << '\t'
                << (it->second <= target ? "ok" : "over") << '\n';
        }
    }
    return 0;
}
