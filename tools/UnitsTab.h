#pragma once
// The main window's tab "Системы ед.": unit conversion of force, pressure and
// power (each value field converts as it is typed, through the group's base
// unit) and of temperature.
#include <string>
#include <unordered_set>
#include <vector>

#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class UnitsTab {
public:
    UnitsTab(Form &form, TabSheet &sheet);

    RadioGroup &RadioGroup6;  // which group is shown

    Container &GroupBox15;  // force, base unit N
    Button &Button2, &Button3, &Button4, &Button5;
    Edit &Edit17, &Edit18, &Edit19, &Edit20;  // factors
    Edit &Edit21, &Edit22, &Edit23, &Edit24;  // values

    Container &GroupBox16;  // pressure, base unit Pa
    Button &Button9, &Button10, &Button11, &Button12, &Button15, &Button16;
    Edit &Edit25, &Edit30, &Edit31, &Edit32, &Edit33, &Edit35;  // factors
    Edit &Edit26, &Edit27, &Edit28, &Edit29, &Edit34, &Edit36;  // values

    Container &GroupBox17;  // power, base unit W
    Button &Button18, &Button19, &Button20, &Button21, &Button24;
    Edit &Edit37, &Edit42, &Edit43, &Edit44, &Edit45;  // factors
    Edit &Edit38, &Edit39, &Edit40, &Edit41, &Edit46;  // values

    Container &GroupBox18;  // temperature and the idle "other" row
    Edit &Edit47;
    ComboBox &ComboBox30;
    Edit &Edit48;
    ComboBox &ComboBox31;
    Edit &Edit49;
    ComboBox &ComboBox32;
    Memo &Memo1;  // the window-position file's line buffer; stays empty

    void RadioGroup6Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button9Click();
    void Button10Click();
    void Button11Click();
    void Button12Click();
    void Button15Click();
    void Button16Click();
    void Button18Click();
    void Button19Click();
    void Button20Click();
    void Button21Click();
    void Button24Click();
    void ComboBox31Change();

    // What the conversion chains do (see ChainStep in the source), for the
    // tests that watch them: each run entered, with the depth of its nesting
    // and the runs of the user action so far, and each run cut, with why.
    // The program sets none.
    class ChainWatch {
    public:
        enum class Cut { OnChain, Repeat, TooLong };
        virtual ~ChainWatch() = default;
        virtual void entered(int depth, int runs) = 0;
        virtual void cut(Cut why) = 0;
    };
    ChainWatch *chainWatch = nullptr;
    static constexpr int kExactRuns = 200;
    static constexpr int kMaxChainRuns = 5000;
    static constexpr int kMaxChainDepth = 128;

private:
    class ChainStep;
    // The unit a handler converts from or to, one per unit button.
    enum class Unit {
        Newton,
        TonForce,
        KilogramForce,
        GramForce,
        Pascal,
        KgfPerSquareCm,
        KgfPerSquareMm,
        Atmosphere,
        MmWater,
        Bar,
        Watt,
        KgfMetrePerSecond,
        CaloriePerSecond,
        KilocaloriePerHour,
        Megawatt,
    };
    struct Row {
        Edit *value;
        Edit *factor;
    };
    // The base unit's field converted to every other row of its group.
    void fromBase(Unit handler, Edit &base, const std::vector<Row> &rows);
    // One row converted to the base unit: base = x * k / divisor.
    void toBase(Unit handler, Edit &value, Edit &factor, Edit &base, int divisor = 1);

    Context &ctx_;
    std::vector<Row> force_, pressure_, power_;
    // Runs of the unit handlers on the current nesting chain, innermost last:
    // the unit of the handler and the group's value texts at its start.
    std::vector<std::string> chain_;
    int chainRuns_ = 0;  // handler runs of the current user action
    // The value field whose change by the user started the running chain:
    // its text is the source of the conversion, so no run writes into it.
    const Edit *typed_ = nullptr;
    void watchCut(ChainWatch::Cut why) {
        if (chainWatch) chainWatch->cut(why);
    }
    // Writes a converted value into a row, unless it is the field being typed in.
    void write(Edit &value, const std::string &text);
    std::unordered_set<std::string> chainSeen_;  // the states its runs started from
};

}  // namespace veltra
