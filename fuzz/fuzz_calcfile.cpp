// Calculation files and the session under any bytes. The input's first byte
// picks the kind (even: a calculation file, odd: a session of two windows);
// the rest is the file. Reading never crashes and refuses only with the
// reader's own error. A file it takes is applied to windows holding every
// kind of input; what the windows then write is read back without a fault
// and, applied to fresh windows, gives the same inputs again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/CalcFile.h"
#include "core/Context.h"
#include "core/Form.h"
#include "core/Services.h"

namespace {

using namespace veltra;

[[noreturn]] void Fail(const char *what, const std::string &detail = {}) {
    std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
    std::abort();
}

// A window with each kind of input the files hold.
struct Window : Form {
    Window(Context &ctx, const char *name)
        : Form(ctx, name, "Окно"),
          Edit1(add<Edit>(nullptr, "Edit1")),
          ComboBox1(add<ComboBox>(nullptr, "ComboBox1")),
          ComboBox2(add<ComboBox>(nullptr, "ComboBox2", ComboBox::Style::DropDownList)),
          Grid1(add<Grid>(nullptr, "Grid1", 3, 4)),
          Memo1(add<Memo>(nullptr, "Memo1")),
          Group1(add<RadioGroup>(nullptr, "Group1")),
          Radio1(add<RadioButton>(nullptr, "Radio1")),
          Check1(add<CheckBox>(nullptr, "Check1")),
          Pages(add<PageControl>(nullptr, "Pages")),
          Page1(add<TabSheet>(&Pages, "Page1")),
          Page2(add<TabSheet>(&Pages, "Page2")) {
        ComboBox1.setItems({"1,5", "2,5"});
        ComboBox2.setItems({"Сталь 20", "0,5"});
        Group1.items = {"a", "b", "c"};
        spec = {this,
                {&Pages, &Edit1, &ComboBox1, &ComboBox2, &Grid1, &Memo1, &Group1, &Radio1, &Check1},
                nullptr,
                {},
                nullptr};
    }
    Edit &Edit1;
    ComboBox &ComboBox1, &ComboBox2;
    Grid &Grid1;
    Memo &Memo1;
    RadioGroup &Group1;
    RadioButton &Radio1;
    CheckBox &Check1;
    PageControl &Pages;
    TabSheet &Page1, &Page2;
    CalcSpec spec;
};

struct Program {
    RecordingServices services{[](const std::string &) {}};
    Context ctx{services, ','};
    Window w{ctx, "W"}, v{ctx, "V"};
    std::vector<const CalcSpec *> specs() const { return {&w.spec, &v.spec}; }
};

std::string SessionText(const Program &p) {
    return std::string(kSessionMagic) + " " + std::to_string(kCalcVersion) + "\n" +
           CalcSectionText(p.w.spec, ',') + CalcSectionText(p.v.spec, ',') + kCalcEnd + "\n";
}

// Reads text as a file of the kind, or nothing when the reader refuses it.
bool Read(const std::string &text, const char *magic, Program &p,
          std::vector<CalcSection> &sections) {
    try {
        sections = ParseCalc(text, "f", magic, p.specs());
    } catch (const CalcError &) {
        return false;
    } catch (const std::exception &e) {
        Fail("the reader failed with another error", e.what());
    }
    if (sections.empty()) Fail("a file was taken without a window");
    return true;
}

void Apply(const std::vector<CalcSection> &sections) {
    for (const CalcSection &s : sections) ApplyCalc(s, ',');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    const bool session = (data[0] & 1) != 0;
    const char *magic = session ? kSessionMagic : kCalcMagic;
    const std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    Program first;
    std::vector<CalcSection> sections;
    if (!Read(text, magic, first, sections)) return 0;
    Apply(sections);

    // What the windows write now reads back as it stands.
    const std::string written =
        session ? SessionText(first) : CalcFileText(*sections[0].spec, first.ctx.separator);
    Program second;
    std::vector<CalcSection> again;
    try {
        again = ParseCalc(written, "f", magic, second.specs());
    } catch (const std::exception &e) {
        Fail("what the program wrote is refused", std::string(e.what()) + "\n" + written);
    }
    Apply(again);
    for (size_t i = 0; i < 2; ++i) {
        const CalcSpec &a = *first.specs()[i], &b = *second.specs()[i];
        if (CalcInputsText(a) != CalcInputsText(b))
            Fail("inputs read back differ", CalcInputsText(a) + "\n--\n" + CalcInputsText(b));
    }
    return 0;
}
