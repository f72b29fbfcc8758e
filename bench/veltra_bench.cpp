// Time per call of the numeric text helpers, the table file loader and every
// recalculation handler, each started the way the user starts it (a changed
// text, a picked item, a click) against a fresh program built on the window
// models. Run it in a ready working directory (a copy of data/); bench.sh
// does that and prints the table this program writes.
//
// A handler whose window or controls are not there yet, or whose inputs are
// not bound to anything, is reported as skipped; it is measured as soon as its
// window is built.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "core/Context.h"
#include "core/Form.h"
#include "core/NumText.h"
#include "core/Services.h"
#include "heat/InsulationDesign.h"
#include "scenario/lib/Scenario.h"
#include "tables/TableFile.h"

namespace {

using namespace veltra;

// ------------------------------------------------------------ the table

// Target time per call of each benchmark, by name.
std::map<std::string, double> &Targets() {
    static std::map<std::string, double> t;
    return t;
}

// Collects one line per benchmark (the median CPU time of the repetitions:
// on a shared machine the wall clock also counts the time other processes
// hold the processor; or the reason it was skipped) and writes them as tab-separated rows:
// name, time per call, its unit ("us"), target, verdict.
class TableReporter : public benchmark::ConsoleReporter {
public:
    explicit TableReporter(std::string path) : path_(std::move(path)) {}

    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            const std::string name = r.run_name.function_name;
            const double target = Targets().count(name) ? Targets()[name] : 0;
            if (r.error_occurred) {
                rows_[name] = Row{name, -1, target, "skipped: " + r.error_message};
                continue;
            }
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            const bool single = r.run_type == Run::RT_Iteration && r.repetitions <= 1;
            if (!median && !single) continue;
            const double us = ToMicroseconds(r.GetAdjustedCPUTime(), r.time_unit);
            rows_[name] = Row{name, us, target, us <= target ? "ok" : "over"};
            order_.push_back(name);
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        if (path_.empty()) return;
        std::ofstream out(path_, std::ios::app);
        for (const auto &name : Order()) {
            const Row &r = rows_[name];
            out << r.name << '\t' << r.us << "\tus\t" << r.target << '\t' << r.verdict << '\n';
        }
    }

private:
    struct Row {
        std::string name;
        double us = 0, target = 0;
        std::string verdict;
    };
    static double ToMicroseconds(double v, benchmark::TimeUnit u) {
        switch (u) {
            case benchmark::kNanosecond:
                return v / 1000;
            case benchmark::kMicrosecond:
                return v;
            case benchmark::kMillisecond:
                return v * 1000;
            case benchmark::kSecond:
                return v * 1e6;
        }
        return v;
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (const auto &kv : rows_) names.push_back(kv.first);
        // Registration order, as the benchmarks were declared.
        std::vector<std::string> out;
        for (const auto &n : registered()) {
            if (rows_.count(n)) out.push_back(n);
        }
        for (const auto &n : names)
            if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
        return out;
    }

public:
    static std::vector<std::string> &registered() {
        static std::vector<std::string> r;
        return r;
    }

private:
    std::string path_;
    std::map<std::string, Row> rows_;
    std::vector<std::string> order_;
};

benchmark::internal::Benchmark *Register(const std::string &name, double targetUs,
                                         std::function<void(benchmark::State &)> fn) {
    Targets()[name] = targetUs;
    TableReporter::registered().push_back(name);
    return benchmark::RegisterBenchmark(name.c_str(), std::move(fn))
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.1)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
}

// ------------------------------------------------------------ numeric text

void NumericText() {
    Register("StrToFloat", 1, [](benchmark::State &st) {
        const std::string a = "3,55125633561790", b = "  -1,2345E-5 ";
        bool flip = false;
        for (auto _ : st) {
            benchmark::DoNotOptimize(StrToFloat(flip ? a : b, ','));
            flip = !flip;
        }
    });
    Register("FloatToStr", 1, [](benchmark::State &st) {
        const Extended a = 3.55125633561790L, b = -0.000012345L;
        bool flip = false;
        for (auto _ : st) {
            benchmark::DoNotOptimize(FloatToStr(flip ? a : b, ','));
            flip = !flip;
        }
    });
    Register("Format %6.5s", 1, [](benchmark::State &st) {
        const std::string a = "3,55125633561790", b = "17489,5561796163";
        bool flip = false;
        for (auto _ : st) {
            benchmark::DoNotOptimize(Format("%6.5s", flip ? a : b));
            flip = !flip;
        }
    });
}

// ------------------------------------------------------------ table files

// A table of `lines` lines in the file format (Windows-1251, CR LF), in a
// folder of its own that is removed at exit.
class BigTable {
public:
    explicit BigTable(int lines) {
        char tmpl[] = "/tmp/veltra-bench.XXXXXX";
        if (!mkdtemp(tmpl)) return;
        dir_ = std::string(tmpl) + "/";
        std::ofstream out(dir_ + "big.tbf", std::ios::binary);
        // "Сталь 12Х18Н10Т ГОСТ 5632-72 " in Windows-1251, then a number.
        const std::string steel =
            "\xD1\xF2\xE0\xEB\xFC 12\xD5"
            "18\xCD"
            "10\xD2 \xC3\xCE\xD1\xD2 5632-72 ";
        for (int i = 0; i < lines; ++i) out << steel << i << "\r\n";
    }
    ~BigTable() {
        if (dir_.empty()) return;
        std::remove((dir_ + "big.tbf").c_str());
        rmdir(dir_.c_str());
    }
    const std::string &dir() const { return dir_; }

private:
    std::string dir_;
};

void TableFiles() {
    Register("LoadTable, 10000 lines", 2000, [](benchmark::State &st) {
        static BigTable table(10000);
        if (table.dir().empty()) {
            st.SkipWithError("cannot create a temporary folder");
            return;
        }
        for (auto _ : st) {
            auto items = LoadTable(table.dir(), "big.tbf");
            if (items.size() != 10000) {
                st.SkipWithError("the table did not load whole");
                break;
            }
            benchmark::DoNotOptimize(items);
        }
    });
    // The largest table that is read (the line limit; about 4 MB).
    Register("LoadTable, largest table", 1000000, [](benchmark::State &st) {
        static BigTable table(static_cast<int>(kMaxTableLines));
        if (table.dir().empty()) {
            st.SkipWithError("cannot create a temporary folder");
            return;
        }
        for (auto _ : st) {
            auto items = LoadTable(table.dir(), "big.tbf");
            if (items.size() != kMaxTableLines) {
                st.SkipWithError("the table did not load whole");
                break;
            }
            benchmark::DoNotOptimize(items);
        }
    });
}

// ------------------------------------------------------------ handlers

// One user action, resolved to its control once.
struct Step {
    enum Op { Set, Pick, Click, ClickItem, Tab } op = Set;
    Control *control = nullptr;
    std::string text;
    int n = 0;
    std::string where;  // "Form1.Edit1", for messages
};

// A handler benchmark: set-up commands in the scenario language (plus "load
// WINDOW.LIST FILE INDEX" to fill a list from a table file and "fillgrid
// WINDOW.GRID ROWS" to name the first rows of a grid), and two phases of
// user actions run alternately, each one change that the handler sees.
struct Case {
    std::string name;
    double targetUs;
    std::string setup;
    std::string phaseA, phaseB;
};

// Whether the control has a handler for the action.
bool Bound(const Step &s) {
    Control &c = *s.control;
    switch (s.op) {
        case Step::Set:
            if (auto *e = dynamic_cast<Edit *>(&c)) return static_cast<bool>(e->onChange);
            if (auto *cb = dynamic_cast<ComboBox *>(&c)) return static_cast<bool>(cb->onChange);
            return false;
        case Step::Pick:
            if (auto *cb = dynamic_cast<ComboBox *>(&c))
                return cb->onChange || cb->onSelect || cb->onClick;
            return false;
        case Step::Click:
        case Step::ClickItem:
            return static_cast<bool>(c.onClick);
        case Step::Tab:
            if (auto *pc = dynamic_cast<PageControl *>(c.parent()))
                return static_cast<bool>(pc->onChange);
            return false;
    }
    return false;
}

void Do(const Step &s) {
    switch (s.op) {
        case Step::Set:
            if (s.control->kind() == Kind::Edit)
                static_cast<Edit *>(s.control)->userSetText(s.text);
            else
                static_cast<ComboBox *>(s.control)->userSetText(s.text);
            break;
        case Step::Pick:
            static_cast<ComboBox *>(s.control)->userPick(s.n);
            break;
        case Step::Click:
            s.control->userClick();
            break;
        case Step::ClickItem:
            static_cast<RadioGroup *>(s.control)->userClickItem(s.n);
            break;
        case Step::Tab:
            static_cast<PageControl *>(s.control->parent())->userSelectTab(s.n);
            break;
    }
}

// Resolves "set T TEXT", "pick T N", "click T", "click T N", "tab Form1.TABSHEET".
// Throws scenario::ScriptError for names that do not exist (yet).
std::vector<Step> Resolve(App &app, const std::string &text) {
    std::vector<Step> steps;
    for (const scenario::Command &cmd : scenario::Parse(text)) {
        const auto &t = cmd.tokens;
        if (t.size() < 2) throw scenario::ScriptError(cmd.line, "bad step");
        Step s;
        s.where = t[1];
        s.control = &scenario::FindControl(app, scenario::ParseTarget(t[1], cmd.line), cmd.line);
        const Kind k = s.control->kind();
        if (t[0] == "set" && t.size() == 3 && (k == Kind::Edit || k == Kind::ComboBox)) {
            s.op = Step::Set;
            s.text = t[2];
        } else if (t[0] == "pick" && t.size() == 3 && k == Kind::ComboBox) {
            s.op = Step::Pick;
            s.n = scenario::ToInt(t[2], cmd.line);
        } else if (t[0] == "click" && t.size() == 2) {
            s.op = Step::Click;
        } else if (t[0] == "click" && t.size() == 3 && k == Kind::RadioGroup) {
            s.op = Step::ClickItem;
            s.n = scenario::ToInt(t[2], cmd.line);
        } else if (t[0] == "tab" && t.size() == 2 && k == Kind::TabSheet && s.control->parent() &&
                   s.control->parent()->kind() == Kind::PageControl) {
            s.op = Step::Tab;
            auto pages = static_cast<PageControl *>(s.control->parent())->pages();
            s.n =
                static_cast<int>(std::find(pages.begin(), pages.end(), s.control) - pages.begin());
        } else {
            throw scenario::ScriptError(cmd.line, "unsupported step for " + t[1]);
        }
        steps.push_back(std::move(s));
    }
    return steps;
}

// Runs the set-up commands. Returns an empty text, or why the set-up failed.
std::string Setup(App &app, RecordingServices &services, const std::string &text) {
    std::vector<scenario::Command> commands;
    try {
        commands = scenario::Parse(text);
    } catch (const scenario::ScriptError &e) {
        return e.what();
    }
    auto driver = scenario::MakeModelDriver(app);
    std::string failure;
    for (const scenario::Command &cmd : commands) {
        const auto &t = cmd.tokens;
        try {
            if (t[0] == "load" && t.size() == 4) {
                auto &list = dynamic_cast<ComboBox &>(
                    scenario::FindControl(app, scenario::ParseTarget(t[1], cmd.line), cmd.line));
                list.setItems(LoadTable(app.ctx.baseDir, t[2]));
                list.setItemIndex(scenario::ToInt(t[3], cmd.line));
                continue;
            }
            if (t[0] == "fillgrid" && t.size() == 3) {
                auto &grid = dynamic_cast<Grid &>(
                    scenario::FindControl(app, scenario::ParseTarget(t[1], cmd.line), cmd.line));
                const int rows = std::min(scenario::ToInt(t[2], cmd.line), grid.rowCount() - 1);
                for (int r = 1; r <= rows; ++r) {
                    grid.setCell(r, 0, "Материал " + std::to_string(r));
                    grid.setCell(r, 1, "1,5");
                    grid.setCell(r, 2, "2");
                }
                continue;
            }
        } catch (const std::exception &e) {
            return t[1] + ": " + e.what();
        }
        std::string error;
        const int rc = scenario::Run(
            "setup", {cmd}, *driver, services, [](const std::string &) {}, &error);
        if (rc == 2) return error;
    }
    return failure;
}

// Everything the windows show, to see that a phase changed something.
std::string Snapshot(App &app, const Control *except = nullptr) {
    std::string s;
    for (Form *f : app.ctx.forms) {
        for (Control *c : f->controls()) {
            if (c == except) continue;
            switch (c->kind()) {
                case Kind::Edit:
                    s += static_cast<Edit *>(c)->text();
                    break;
                case Kind::ComboBox: {
                    auto *cb = static_cast<ComboBox *>(c);
                    s += cb->text() + '\x1f' + std::to_string(cb->itemIndex());
                    for (const auto &item : cb->items()) s += '\x1f' + item;
                    break;
                }
                case Kind::Memo:
                case Kind::RichEdit:
                    s += static_cast<Memo *>(c)->text();
                    break;
                case Kind::PageControl:
                    s += std::to_string(static_cast<PageControl *>(c)->activeIndex());
                    break;
                case Kind::Grid: {
                    auto *g = static_cast<Grid *>(c);
                    for (int r = 0; r < g->rowCount(); ++r)
                        for (int k = 0; k < g->colCount(); ++k) s += g->cell(r, k) + '\x1f';
                    break;
                }
                default:
                    s += c->caption();
                    break;
            }
            s += '\x1e';
        }
    }
    return s;
}

// A started program on the models, its desktop services recording to sink.
struct Program {
    explicit Program(RecordingServices::Sink sink) : services(std::move(sink)), app(services, ',') {
        app.ctx.quit = [] {};
        app.start();
    }
    RecordingServices services;
    App app;
};

// Checks a case on a program that records what it shows: the set-up works,
// the last step of each phase reaches a bound handler that changes what the
// windows show, and neither phase ends in an error box. Returns an empty text
// or why the case cannot be measured yet.
std::string Check(const Case &c) {
    std::vector<std::string> lines;
    Program p([&lines](const std::string &l) { lines.push_back(l); });
    std::vector<Step> a, b;
    try {
        std::string failure = Setup(p.app, p.services, c.setup);
        if (!failure.empty()) return "set-up: " + failure;
        for (const auto &l : lines)
            if (l.rfind("message error", 0) == 0) return "set-up: " + l;
        a = Resolve(p.app, c.phaseA);
        b = Resolve(p.app, c.phaseB);
    } catch (const scenario::ScriptError &e) {
        return std::string("not built yet: ") + e.what();
    }
    // The last step of a phase is the change the handler answers; the steps
    // before it only fill inputs that have no handler of their own.
    for (const auto *phase : {&a, &b}) {
        if (phase->empty()) return "empty phase";
        if (!Bound(phase->back())) return "no handler bound to " + phase->back().where;
    }
    // Each phase's last step must change more than its own control: the
    // handler ran and wrote something.
    // (Phase B first, so that phase A's texts are not the ones already there.)
    for (const Step &s : b) Do(s);
    lines.clear();
    for (int round = 0; round < 2; ++round) {
        for (const auto *phase : {&a, &b}) {
            for (size_t i = 0; i + 1 < phase->size(); ++i) Do((*phase)[i]);
            const Control *trigger = phase->back().control;
            const std::string before = Snapshot(p.app, trigger);
            Do(phase->back());
            if (Snapshot(p.app, trigger) == before)
                return "nothing changed after " + phase->back().where;
        }
    }
    for (const auto &l : lines)
        if (l.rfind("message error", 0) == 0) return l;
    return {};
}

void RunCase(benchmark::State &st, const Case &c) {
    const std::string why = Check(c);
    if (!why.empty()) {
        st.SkipWithError(why.c_str());
        return;
    }
    Program p(nullptr);
    std::vector<Step> a, b;
    try {
        Setup(p.app, p.services, c.setup);
        a = Resolve(p.app, c.phaseA);
        b = Resolve(p.app, c.phaseB);
    } catch (const std::exception &e) {
        st.SkipWithError(e.what());
        return;
    }
    bool flip = false;
    for (auto _ : st) {
        for (const Step &s : flip ? b : a) Do(s);
        flip = !flip;
    }
}

// ------------------------------------------------------------ insulation design

// Seven layers with λ(t) on a pipe (a logarithm per layer and pass), the
// surface temperature found from the balance, and the thickness of the
// fourth layer for a 50 °C surface rounded up to 10 mm: the heaviest design
// question the heat conduction window asks. Target: 1 ms.
void InsulationDesign() {
    for (WallKind kind : {WallKind::Pipe, WallKind::Flat}) {
        const std::string name = std::string(
                                     "InsulationDesign: 7 layers, λ(t), surface found, "
                                     "thickness (") +
                                 (kind == WallKind::Pipe ? "pipe" : "flat") + ")";
        Register(name, 1000, [kind](benchmark::State &st) {
            HeatCase c;
            c.kind = kind;
            c.Tw = 540;
            c.Ta = 20;
            c.To = 55;
            c.Dp = 219;
            const char *const materials[] = {
                "Маты минераловатные прошивные 100: 0,045+0,0002·t",
                "Маты из минеральной ваты 75: 0,043+0,00022·t",
                "Плиты минераловатные полужесткие 100: 0,044+0,00021·t",
                "Цилиндры минераловатные 150: 0,049+0,0002·t",
                "Маты стекловатные 50: 0,042+0,00028·t",
                "Шнур минеральный 200: 0,056+0,000185·t",
                "Маты минераловатные прошивные 125: 0,049+0,0002·t"};
            for (const char *m : materials) c.layers.push_back({0, 10, ParseLambdaLaw(m)});
            c.lambdaOfT = c.findSurface = true;
            double sum = 0;
            for (auto _ : st) {
                const ThicknessResult r = FindThickness(c, 3, 50, 10);
                sum += r.sShown;
                benchmark::DoNotOptimize(sum);
            }
        });
    }
}

// Every recalculation handler, named after the window and the handler, with
// the change that starts it. Targets: 20 µs for a handler, 200 µs where
// files are read or a chain of handlers runs.
const std::vector<Case> &Cases() {
    static const std::vector<Case> cases = {
        // Main window: tab change and the tabs, in tab order.
        {"Form1.PageControl1Change (tab strip)", 200, "", "tab Form1.TabSheet1",
         "tab Form1.TabSheet2"},
        {"Form1.SpeedButton13Click (AC, digit, =)", 20,
         "click Form1.SpeedButton8\nclick Form1.SpeedButton14\nclick Form1.SpeedButton12",
         "click Form1.SpeedButton35\nclick Form1.SpeedButton8\nclick Form1.SpeedButton13",
         "click Form1.SpeedButton35\nclick Form1.SpeedButton12\nclick Form1.SpeedButton13"},
        {"Form1.SpeedButton21Click (AC, digit, sqrt)", 20, "",
         "click Form1.SpeedButton35\nclick Form1.SpeedButton8\nclick Form1.SpeedButton21",
         "click Form1.SpeedButton35\nclick Form1.SpeedButton12\nclick Form1.SpeedButton21"},
        {"Form1.Action5Execute (pipe length)", 20, "", "set Form1.Edit1 1000",
         "set Form1.Edit1 2000"},
        {"Form1.Action4Execute (sheet thickness)", 20,
         "load Form1.ComboBox4 tabl\\list.tbf 0\nload Form1.ComboBox5 tabl\\list_m.tbf 0",
         "set Form1.ComboBox3 3", "set Form1.ComboBox3 4"},
        {"Form1.Action3Execute (profile length)", 200,
         "load Form1.ComboBox7 tabl\\ur_r.tbf 3\nload Form1.ComboBox9 tabl\\ur_m.tbf 3",
         "set Form1.Edit6 1000", "set Form1.Edit6 2000"},
        {"Form1.Action2Execute (bar length)", 20,
         "load Form1.ComboBox19 tabl\\krug.tbf 0\nload Form1.ComboBox20 tabl\\krug_m.tbf 0",
         "set Form1.LabeledEdit4 1000", "set Form1.LabeledEdit4 2000"},
        {"Form1.Action12Execute (section size)", 20, "set Form1.ComboBox29 2",
         "set Form1.ComboBox27 100", "set Form1.ComboBox27 200"},
        {"Form1.Action1Execute (platform length)", 20, "", "set Form1.ComboBox13 1000",
         "set Form1.ComboBox13 2000"},
        {"Form1.Action6Execute (stair height)", 20, "", "set Form1.ComboBox14 1000",
         "set Form1.ComboBox14 2000"},
        {"Form1.Action9Execute (lining volume)", 20,
         "load Form1.ComboBox21 tabl\\obmurovka.tbf 0\nload Form1.ComboBox22 tabl\\obmurovka_m.tbf "
         "0",
         "set Form1.Edit4 1", "set Form1.Edit4 2"},
        {"Form1.Action15Execute (insulated pipe length)", 20, "", "set Form1.Edit67 1000",
         "set Form1.Edit67 2000"},
        {"Form1.Action13Execute (interpolation Xi)", 20,
         "set Form1.Edit50 100\nset Form1.Edit52 200\nset Form1.Edit51 150\n"
         "set Form1.Edit54 10\nset Form1.Edit62 20",
         "set Form1.Edit51 150", "set Form1.Edit51 160"},
        {"Form1.Button10Click chain (one key in Edit27)", 200, "click Form1.RadioGroup6 1",
         "set Form1.Edit27 1", "set Form1.Edit27 12"},
        {"Form1.Button2Click chain (one key in Edit21)", 200, "click Form1.RadioGroup6 0",
         "set Form1.Edit21 981", "set Form1.Edit21 9810"},
        {"Form1.ComboBox31Change (temperature)", 20,
         "click Form1.RadioGroup6 3\nset Form1.Edit47 50\npick Form1.ComboBox31 2",
         "set Form1.Edit47 100", "set Form1.Edit47 200"},
        {"Form1.Action16Execute (net price)", 20, "", "set Form1.Edit74 1000",
         "set Form1.Edit74 2000"},
        {"Form1.Action10Execute (choose a base)", 200,
         "load Form1.ComboBox24 \"base material.txt\" -1", "pick Form1.ComboBox24 2",
         "pick Form1.ComboBox24 3"},
        {"Form1.Action11Execute (pick an entry)", 20,
         "load Form1.ComboBox24 \"base material.txt\" -1\npick Form1.ComboBox24 3",
         "pick Form1.ComboBox25 0", "pick Form1.ComboBox25 1"},
        // Wall strength, hole rows, simple holes, wall temperature.
        {"Form2.Action1Execute (allowable stress)", 20, "", "set Form2.Edit3a 147",
         "set Form2.Edit3a 140"},
        {"Form2.Button1Click chain (hole row, layout 1)", 200,
         "set Form2.Edit3a 147\npick Form2.ComboBox2 1\nclick Form2.RadioGroup1 1",
         "set Form2.Edit5 52\nclick Form2.Button1", "set Form2.Edit5 40\nclick Form2.Button1"},
        {"smolpro4n.Action1Execute (hole distance)", 20, "", "set smolpro4n.ComboBox2 130",
         "set smolpro4n.ComboBox2 140"},
        {"FormTra.Action1Execute (medium temperature)", 20,
         "click FormTra.RadioButton1\nclick FormTra.RadioGroup1 1", "set FormTra.Edit2 250",
         "set FormTra.Edit2 260"},
        {"FormTra.BitBtn1Click chain (apply to Form2)", 200,
         "set Form2.Edit3a 147\nclick FormTra.RadioButton1\nclick FormTra.RadioGroup1 1",
         "set FormTra.Edit2 250\nclick FormTra.BitBtn1",
         "set FormTra.Edit2 260\nclick FormTra.BitBtn1"},
        // Heat conduction.
        {"teploprov.BitBtn2Click (outer temperature)", 20,
         "set teploprov.Edit5 0,05\nset teploprov.Edit6 100\nclick teploprov.Button1",
         "set teploprov.Edit3 55", "set teploprov.Edit3 60"},
        {"teploprov.Button2Click (thickness, λ(t), surface found)", 1000,
         "set teploprov.ComboBox2 \"Маты минераловатные прошивные 100: 0,045+0,0002·t\"\n"
         "set teploprov.Edit6 100\nclick teploprov.Button1\nclick teploprov.CheckBox1\n"
         "click teploprov.CheckBox2\nset teploprov.Edit18 10",
         "set teploprov.Edit17 45\nclick teploprov.Button2",
         "set teploprov.Edit17 50\nclick teploprov.Button2"},
        // Bill of materials.
        {"Form5.Action1Execute (choose a kind)", 200, "", "pick Form5.ComboBox1 0",
         "pick Form5.ComboBox1 1"},
        {"Form5.Button1Click (add to a 400-row bill)", 200,
         "fillgrid Form5.StringGrid1 399\nset Form5.ComboBox2 \"Материал 200\"",
         "set Form5.Edit1 1,5\nclick Form5.Button1", "set Form5.Edit1 2\nclick Form5.Button1"},
    };
    return cases;
}

void Handlers() {
    for (const Case &c : Cases())
        Register(c.name, c.targetUs, [&c](benchmark::State &st) { RunCase(st, c); });
}

}  // namespace

int main(int argc, char **argv) {
    // --table=FILE: where the summary rows go (appended).
    std::string table;
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--table=", 0) == 0)
            table = a.substr(8);
        else
            args.push_back(argv[i]);
    }
    int n = static_cast<int>(args.size());
    NumericText();
    TableFiles();
    InsulationDesign();
    Handlers();
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
    TableReporter reporter(table);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
