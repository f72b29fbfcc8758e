#pragma once
// The main window: the fourteen calculator tabs, the close button, the
// context menu, the tray menu and the window position file.
#include <memory>

#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class CalculatorTab;
class PipeTab;
class SheetTab;
class ProfileTab;
class BarTab;
class SectionTab;
class PlatformTab;
class StairsTab;
class LiningTab;
class InsulationTab;
class InterpolationTab;
class UnitsTab;
class VatTab;
class TableEditorTab;

class TForm1 : public Form {
public:
    explicit TForm1(Context &ctx);
    ~TForm1() override;

    PageControl &PageControl1;
    TabSheet &TabSheet13, &TabSheet1, &TabSheet2, &TabSheet3, &TabSheet4, &TabSheet9, &TabSheet5,
        &TabSheet6, &TabSheet7, &TabSheet14, &TabSheet11, &TabSheet10, &TabSheet12, &TabSheet8;
    Container &Panel1;
    Button &BitBtn1;
    PopupMenu &PopupMenu1;
    // Items in menu order; N2, N18, N8 and N4 are separators. NoteItem opens
    // the calculation note.
    MenuItem &N1, &N5, &N2, &N17, &N9, &N10, &N11, &N12, &N13, &N14, &N15, &N16, &N20, &N18, &N19,
        &N7, &N21, &NoteItem, &N8, &Help1, &ReadMe1, &N31, &N4, &N3;
    PopupMenu &PopupMenu8;      // the tray icon's menu
    MenuItem &N39, &N40, &N41;  // N40 is a separator

    std::unique_ptr<CalculatorTab> calculator;
    std::unique_ptr<PipeTab> pipe;
    std::unique_ptr<SheetTab> sheet;
    std::unique_ptr<ProfileTab> profile;
    std::unique_ptr<BarTab> bar;
    std::unique_ptr<SectionTab> section;
    std::unique_ptr<PlatformTab> platform;
    std::unique_ptr<StairsTab> stairs;
    std::unique_ptr<LiningTab> lining;
    std::unique_ptr<InsulationTab> insulation;
    std::unique_ptr<InterpolationTab> interpolation;
    std::unique_ptr<UnitsTab> units;
    std::unique_ptr<VatTab> vat;
    std::unique_ptr<TableEditorTab> tableEditor;

    // Handlers.
    void FormCreate();
    void FormClose();
    void Action8Execute();  // close the main window
    void Action7Execute();  // help
    void N1Click();         // swap the decimal separator
    void N5Click();         // toggle the clipboard option
    void PageControl1Change();
    void ReadMe1Click();
    void N31Click();
    void N39Click();  // tray: show the main window again
    void N41Click();  // tray: exit

    void userMinimize() override;

    // Our help document (HTML) stands where the old help file stood; the name is
    // relative to the working directory.
    static constexpr const char *kHelpFile = "help/veltra.html";

protected:
    void closed() override;

private:
    TabSheet &makeTab(const char *name, const char *caption, const char *hint = "");
    MenuItem &item(Control &menu, const char *name, const char *caption, const char *keys = "");
    // A tab brought to the front from the menu or by its shortcut: the same
    // change as on the tab strip, so the tab-change reload runs.
    void showTab(TabSheet &tab);
    void showWindow(const char *name, bool modal);
    void showText(const char *file);
    bool closing_ = false;
};

}  // namespace veltra
