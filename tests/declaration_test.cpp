// Every control a calculation window's calculation reads is in its
// declaration: with each other control of the window changed, the same
// inputs give the same results. And the declaration is what files, the
// session and the record of the calculation go by.
#include "report/Declaration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/App.h"
#include "bom/Form5.h"
#include "heat/Teploprov.h"
#include "strength/Form2.h"
#include "strength/FormTra.h"
#include "strength/Smolpro4n.h"
#include "support/TempDir.h"

namespace veltra {
namespace {

struct DeclaredWindow {
    const char *name;
    std::function<Declared &(App &)> window;
    // Fills in a worked example.
    std::function<void(App &)> fill;
    // Runs the calculation as its button does.
    std::function<void(App &)> calculate;
};

DeclaredWindow WallStrengthOfType(int type) {
    return {"Form2", [](App &a) -> Declared & { return *a.Form2; },
            [type](App &a) {
                TForm2 &w = *a.Form2;
                w.RadioGroup2.setItemIndex(type);
                w.ComboBox3.setText("4,0");
                w.ComboBox4.setText("219");
                w.ComboBox6.setText("10");
                w.ComboBox8.setText("0,5");
                w.ComboBox9.setText("0,5");
                w.Edit3a.setText("147");
                w.Edit1.setText("1");
            },
            [](App &a) { a.Form2->Action1Execute(); }};
}

const DeclaredWindow kWindows[] = {
    {"teploprov", [](App &a) -> Declared & { return *a.teploprov; },
     [](App &a) {
         const char *row[] = {"Маты", "0,05", "100", "-", "-", "0,1", "1"};
         for (int c = 0; c < kHeatCols; ++c) a.teploprov->StringGrid1.setCell(1, c, row[c]);
     },
     [](App &a) { a.teploprov->BitBtn2Click(); }},
    WallStrengthOfType(0),
    WallStrengthOfType(1),
    WallStrengthOfType(2),
    {"smolpro4n", [](App &a) -> Declared & { return *a.smolpro4n; },
     [](App &a) {
         Tsmolpro4n &w = *a.smolpro4n;
         w.ComboBox4.setText("219");
         w.ComboBox6.setText("10");
         w.ComboBox1.setText("10");
         w.ComboBox2.setText("200");
         w.ComboBox3.setText("0");
         w.ComboBox5.setText("1,5");
     },
     [](App &a) { a.smolpro4n->Action1Execute(); }},
    {"FormTra", [](App &a) -> Declared & { return *a.FormTra; },
     [](App &a) {
         TFormTra &w = *a.FormTra;
         w.RadioButton2.setChecked(true);
         w.RadioGroup2.setItemIndex(4);
     },
     [](App &a) { a.FormTra->Action1Execute(); }},
    {"Form5", [](App &a) -> Declared & { return *a.Form5; },
     [](App &a) {
         a.Form5->StringGrid1.setCell(1, 0, "Сталь 20");
         a.Form5->StringGrid1.setCell(1, 1, "2,5");
         a.Form5->StringGrid1.setCell(1, 2, "3");
     },
     [](App &a) { a.Form5->showTotals(); }},
};

struct Started {
    std::vector<std::string> lines;
    RecordingServices services{[this](const std::string &l) { lines.push_back(l); }};
    App app{services, ','};
    Started() {
        app.ctx.quit = [] {};
        app.start();
    }
};

std::vector<std::string> Results(const Declaration &d) {
    std::vector<std::string> out;
    for (const DeclaredResult &r : d.results) out.push_back(CalcInputText(*r.control));
    return out;
}

// A change of any kind of input the user can make.
bool Change(Control &c) {
    switch (c.kind()) {
        case Kind::Edit: {
            auto &e = static_cast<Edit &>(c);
            if (e.readOnly()) return false;
            e.setText(e.text() == "7" ? "8" : "7");
            return true;
        }
        case Kind::ComboBox: {
            auto &b = static_cast<ComboBox &>(c);
            if (b.style() == ComboBox::Style::DropDownList) {
                if (b.items().size() < 2) return false;
                b.userPick(b.itemIndex() == 0 ? 1 : 0);
            } else {
                b.setText(b.text() == "7" ? "8" : "7");
            }
            return true;
        }
        case Kind::CheckBox: {
            auto &b = static_cast<CheckBox &>(c);
            b.setChecked(!b.checked());
            return true;
        }
        case Kind::RadioButton: {
            auto &b = static_cast<RadioButton &>(c);
            if (b.checked()) return false;
            b.setChecked(true);
            return true;
        }
        case Kind::RadioGroup: {
            auto &g = static_cast<RadioGroup &>(c);
            if (g.items.size() < 2) return false;
            g.setItemIndex(g.itemIndex() == 0 ? 1 : 0);
            return true;
        }
        case Kind::Grid: {
            auto &g = static_cast<Grid &>(c);
            for (int r = g.fixedRows; r < g.rowCount(); ++r) g.setCell(r, 0, "7");
            return true;
        }
        default:
            return false;
    }
}

// The windows load their lists and pictures from a copy of the data folder.
struct InData {
    TempDir dir{"declaration"};
    std::filesystem::path was = std::filesystem::current_path();
    // Into a folder the copy makes: copying into one that is there fails on
    // Windows.
    const std::string work = dir.path() + "work" + kPathSeparator;
    InData() {
        std::filesystem::copy(VELTRA_DATA_DIR, NativePath(work),
                              std::filesystem::copy_options::recursive);
        std::filesystem::current_path(NativePath(work));
    }
    ~InData() { std::filesystem::current_path(was); }
};

TEST(Declaration, ACalculationReadsOnlyWhatItsWindowDeclares) {
    InData data;
    for (const DeclaredWindow &w : kWindows) {
        SCOPED_TRACE(w.name);
        Started first;
        w.fill(first.app);
        w.calculate(first.app);
        const Declaration d = w.window(first.app).declaration();
        const std::vector<std::string> results = Results(d);
        ASSERT_FALSE(results.empty());
        // The worked example gives a result.
        ASSERT_TRUE(std::ranges::any_of(
            results, [](const std::string &r) { return r.find("= \"\"") == std::string::npos; }));
        std::vector<std::string> names;
        for (const DeclaredInput &i : d.inputs)
            if (i.use == DeclaredInput::Use::Read) names.push_back(i.control->name());
        for (const DeclaredResult &r : d.results) names.push_back(r.control->name());

        for (const Control *c : d.form->controls()) {
            if (std::ranges::find(names, c->name()) != names.end()) continue;
            SCOPED_TRACE(c->name());
            Started other;
            Form &form = *other.app.ctx.findForm(w.name);
            Control *same = nullptr;
            for (Control *o : form.controls())
                if (o->name() == c->name()) same = o;
            ASSERT_TRUE(same);
            w.fill(other.app);
            w.calculate(other.app);
            const std::vector<std::string> before = w.window(other.app).declaration().readNow();
            bool changed = false;
            try {
                changed = Change(*same);
            } catch (const std::exception &e) {
                ADD_FAILURE() << e.what();
            }
            if (!changed) continue;
            // A handler that rewrote a declared input makes it another calculation.
            if (w.window(other.app).declaration().readNow() != before) continue;
            w.calculate(other.app);
            EXPECT_EQ(Results(w.window(other.app).declaration()), results);
        }
    }
}

TEST(Declaration, FilesTheRecordAndTheReportGoByIt) {
    Started s;
    Tteploprov &w = *s.app.teploprov;
    const Declaration d = w.declaration();
    const CalcSpec spec = d.spec();
    ASSERT_EQ(spec.inputs.size(), d.inputs.size());
    for (size_t i = 0; i < d.inputs.size(); ++i) EXPECT_EQ(spec.inputs[i], d.inputs[i].control);
    ASSERT_EQ(spec.results.size(), d.results.size());
    // A kept input is in the file but not in the record; a read one is in both.
    const auto before = d.readNow();
    w.Edit5.setText("0,7");
    EXPECT_EQ(w.declaration().readNow(), before);
    w.Edit3.setText("45");
    EXPECT_NE(w.declaration().readNow(), before);
    // The input table lists what belongs to the wall kind.
    auto symbols = [&] {
        std::vector<std::string> out;
        for (const auto &row : w.declaration().inputTable().rows) out.push_back(row[0]);
        return out;
    };
    EXPECT_EQ(symbols(), (std::vector<std::string>{"Tw", "L", "W", "To", "Ta"}));
    w.RadioButton2.setChecked(true);
    EXPECT_EQ(symbols(), (std::vector<std::string>{"Tw", "Dн", "L", "To", "Ta"}));
    w.RadioButton3.setChecked(true);
    EXPECT_EQ(symbols(), (std::vector<std::string>{"Tw", "L", "W", "H", "To", "Ta"}));
}

}  // namespace
}  // namespace veltra
