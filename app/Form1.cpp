#include "app/Form1.h"

#include "app/App.h"
#include "app/Readme.h"
#include "core/Errors.h"
#include "core/Files.h"
#include "mass/BarTab.h"
#include "mass/InsulationTab.h"
#include "mass/LiningTab.h"
#include "mass/PipeTab.h"
#include "mass/PlatformTab.h"
#include "mass/ProfileTab.h"
#include "mass/SectionTab.h"
#include "mass/SheetTab.h"
#include "mass/StairsTab.h"
#include "tables/TableEditorTab.h"
#include "tables/TableFile.h"
#include "tools/CalculatorTab.h"
#include "tools/InterpolationTab.h"
#include "tools/UnitsTab.h"
#include "tools/VatTab.h"

namespace veltra {

namespace {
constexpr const char *kPositionFile = "Filedate.prn";

}  // namespace

TabSheet &TForm1::makeTab(const char *name, const char *caption, const char *hint) {
    TabSheet &t = add<TabSheet>(&PageControl1, name);
    t.setCaption(caption);
    t.setHint(hint);
    return t;
}

MenuItem &TForm1::item(Control &menu, const char *name, const char *caption, const char *keys) {
    return addItem(menu, name, caption, keys);
}

TForm1::TForm1(Context &ctx)
    : Form(ctx, "Form1", "Veltra v.08.2009"),
      PageControl1(add<PageControl>(nullptr, "PageControl1")),
      TabSheet13(makeTab("TabSheet13", "Калькулятор", "Расчет арифметических действий")),
      TabSheet1(makeTab("TabSheet1", "Труба")),
      TabSheet2(makeTab("TabSheet2", "Лист")),
      TabSheet3(makeTab("TabSheet3", "Прокат")),
      TabSheet4(makeTab("TabSheet4", "Круг/Квадрат")),
      TabSheet9(makeTab("TabSheet9", "Сечения")),
      TabSheet5(makeTab("TabSheet5", "Помосты", "ОСТ108.275.22-78  ОСТ108.275.23-78")),
      TabSheet6(makeTab("TabSheet6", "Лестн\\Кронштейн", "ОСТ108.866.101-78  ОСТ108.275.102-78")),
      TabSheet7(makeTab("TabSheet7", "Обмуровка")),
      TabSheet14(makeTab("TabSheet14", "Расход материала")),
      TabSheet11(makeTab("TabSheet11", "Интерполяция")),
      TabSheet10(makeTab("TabSheet10", "Системы ед.")),
      TabSheet12(makeTab("TabSheet12", "НДС")),
      TabSheet8(makeTab("TabSheet8", "Настройки")),
      Panel1(add<Container>(nullptr, "Panel1", Kind::Panel)),
      BitBtn1(add<Button>(&Panel1, "BitBtn1", Button::Style::Bit)),
      PopupMenu1(addPopup("PopupMenu1")),
      N1(item(PopupMenu1, "N1", "Сменить разделитель", "Ctrl+R")),
      N5(item(PopupMenu1, "N5", "Копировать в буфер ", "Ctrl+C")),
      N2(item(PopupMenu1, "N2", "-")),
      N17(item(PopupMenu1, "N17", "Калькулятор", "Alt+K")),
      N9(item(PopupMenu1, "N9", "Труба", "Ctrl+T")),
      N10(item(PopupMenu1, "N10", "Лист", "Ctrl+L")),
      N11(item(PopupMenu1, "N11", "Прокат", "Ctrl+P")),
      N12(item(PopupMenu1, "N12", "Круг/Квадрат", "Ctrl+K")),
      N13(item(PopupMenu1, "N13", "Сечения", "Ctrl+E")),
      N14(item(PopupMenu1, "N14", "Помосты", "Ctrl+G")),
      N15(item(PopupMenu1, "N15", "Лесницы", "Ctrl+H")),
      N16(item(PopupMenu1, "N16", "Обмуровка", "Ctrl+I")),
      N20(item(PopupMenu1, "N20", "Ведомость материалов ", "Ctrl+W")),
      N18(item(PopupMenu1, "N18", "-")),
      N19(item(PopupMenu1, "N19", "Коэффициент прочности", "Ctrl+Q")),
      N7(item(PopupMenu1, "N7", "Расчет на прочность", "Alt+S")),
      N21(item(PopupMenu1, "N21", "Теплопроводность", "Ctrl+Alt+T")),
      NoteItem(item(PopupMenu1, "NoteItem", "Расчетная записка", "Ctrl+N")),
      N8(item(PopupMenu1, "N8", "-")),
      Help1(item(PopupMenu1, "Help1", "Help", "F1")),
      ReadMe1(item(PopupMenu1, "ReadMe1", "Read Me", "F2")),
      N31(item(PopupMenu1, "N31", "Обозначение материалов по ГОСТ", "Ctrl+M")),
      N4(item(PopupMenu1, "N4", "-")),
      N3(item(PopupMenu1, "N3", "Выход", "Ctrl+X")),
      PopupMenu8(addPopup("PopupMenu8")),
      N39(item(PopupMenu8, "N39", "Показать")),
      N40(item(PopupMenu8, "N40", "-")),
      N41(item(PopupMenu8, "N41", "Exit")) {
    clientWidth = 199;
    clientHeight = 304;
    sizeable = false;
    maximizeBox = false;
    setPos(351, 229);
    placement = Placement::Stored;
    designLeft = 351;
    designTop = 229;
    hint = "Veltra  v.08.2009";
    popupMenu = &PopupMenu1;
    PopupMenu1.windowShortcuts = true;

    PageControl1.bounds = {0, 0, 199, 266};
    PageControl1.setActiveIndex(0);
    PageControl1.onChange = [this] { PageControl1Change(); };
    // The context menu also opens from a button beside the tabs, where a user
    // who does not think of the right mouse button finds it.
    PageControl1.menuButton = &PopupMenu1;
    Panel1.bounds = {0, 266, 199, 38};
    Panel1.align = Container::Align::Bottom;
    BitBtn1.setCaption("Close");
    BitBtn1.glyph = Button::Glyph::Abort;
    BitBtn1.bounds = {60, 6, 80, 26};
    BitBtn1.onClick = [this] { Action8Execute(); };

    N1.onClick = [this] { N1Click(); };
    N5.showCheck = true;
    N5.autoCheck = false;
    N5.setChecked(true);
    N5.onClick = [this] { N5Click(); };
    N17.onClick = [this] { showTab(TabSheet13); };
    N9.onClick = [this] { showTab(TabSheet1); };
    N10.onClick = [this] { showTab(TabSheet2); };
    N11.onClick = [this] { showTab(TabSheet3); };
    N12.onClick = [this] { showTab(TabSheet4); };
    N13.onClick = [this] { showTab(TabSheet9); };
    N14.onClick = [this] { showTab(TabSheet5); };
    N15.onClick = [this] { showTab(TabSheet6); };
    N16.onClick = [this] { showTab(TabSheet7); };
    N20.onClick = [this] { showWindow("Form5", true); };
    N19.onClick = [this] { showWindow("smolpro4n", false); };
    N7.onClick = [this] { showWindow("Form2", false); };
    N21.onClick = [this] { showWindow("teploprov", false); };
    NoteItem.onClick = [this] { showWindow("note", false); };
    Help1.onClick = [this] { Action7Execute(); };
    ReadMe1.onClick = [this] { ReadMe1Click(); };
    N31.onClick = [this] { N31Click(); };
    N3.onClick = [this] { Action8Execute(); };
    N39.onClick = [this] { N39Click(); };
    N41.onClick = [this] { N41Click(); };

    calculator = std::make_unique<CalculatorTab>(*this, TabSheet13);
    pipe = std::make_unique<PipeTab>(*this, TabSheet1);
    sheet = std::make_unique<SheetTab>(*this, TabSheet2);
    profile = std::make_unique<ProfileTab>(*this, TabSheet3);
    bar = std::make_unique<BarTab>(*this, TabSheet4);
    section = std::make_unique<SectionTab>(*this, TabSheet9);
    platform = std::make_unique<PlatformTab>(*this, TabSheet5);
    stairs = std::make_unique<StairsTab>(*this, TabSheet6);
    lining = std::make_unique<LiningTab>(*this, TabSheet7);
    insulation = std::make_unique<InsulationTab>(*this, TabSheet14);
    interpolation = std::make_unique<InterpolationTab>(*this, TabSheet11);
    units = std::make_unique<UnitsTab>(*this, TabSheet10);
    vat = std::make_unique<VatTab>(*this, TabSheet12);
    tableEditor = std::make_unique<TableEditorTab>(*this, TabSheet8);
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    // The position file is optional; a damaged one is reported and the
    // window keeps its designed position (and BaseDir stays empty).
    ctx.dispatch([this] {
        if (FileExists("", kPositionFile)) {
            std::vector<std::string> lines = LoadTextLines("", kPositionFile);
            auto line = [&](size_t i) { return i < lines.size() ? lines[i] : std::string(); };
            int32_t l = StrToInt(line(1));
            int32_t t = StrToInt(line(2));
            setPos(l, t);
        }
        ctx.baseDir = CurrentDir();
    });
}

void TForm1::FormClose() {
    std::string text = "position\r\n" + IntToStr(left()) + "\r\n" + IntToStr(top());
    ctx.dispatch([&] { WriteFileAtomic(kPositionFile, text); });
    if (ctx.keep) ctx.keep();
}

void TForm1::closed() {
    if (closing_) return;
    closing_ = true;
    FormClose();
    hide();
    ctx.quitting = true;
    if (ctx.quit) ctx.quit();
}

void TForm1::Action8Execute() { userClose(); }

void TForm1::N41Click() { userClose(); }

void TForm1::Action7Execute() { ctx.services.help(kHelpFile); }

void TForm1::N1Click() { ctx.setSeparator(ctx.separator == ',' ? '.' : ','); }

void TForm1::N5Click() {
    N5.setChecked(!N5.checked());
    ctx.copyToClipboard = N5.checked();
}

// A change of tab reloads the reference lists of the tabs from their files,
// stopping at the first file that cannot be read.
void TForm1::showTab(TabSheet &tab) {
    const std::vector<TabSheet *> pages = PageControl1.pages();
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i] == &tab) PageControl1.userSelectTab(static_cast<int>(i));
}

void TForm1::PageControl1Change() {
    auto load = [this](ComboBox &list, const char *file) {
        list.setItems(ctx.local(LoadTable(ctx.baseDir, file)));
    };
    load(profile->ComboBox7, "tabl\\ur_r.tbf");
    load(profile->ComboBox9, "tabl\\ur_m.tbf");
    profile->ComboBox7.setItemIndex(0);
    profile->ComboBox9.setItemIndex(0);
    load(sheet->ComboBox4, "tabl\\list.tbf");
    sheet->ComboBox4.setItemIndex(0);
    load(sheet->ComboBox5, "tabl\\list_m.tbf");
    sheet->ComboBox5.setItemIndex(0);
    load(bar->ComboBox19, "tabl\\krug.tbf");
    bar->ComboBox19.setItemIndex(0);
    load(bar->ComboBox20, "tabl\\krug_m.tbf");
    bar->ComboBox20.setItemIndex(0);
    load(lining->ComboBox21, "tabl\\obmurovka.tbf");
    lining->ComboBox21.setItemIndex(0);
    load(lining->ComboBox22, "tabl\\obmurovka_m.tbf");
    lining->ComboBox22.setItemIndex(0);
    // The table editor keeps the base it shows: its lists are that base's
    // working copy, and a change is written to the base chosen.
    const int base = tableEditor->ComboBox24.itemIndex();
    load(tableEditor->ComboBox24, "base material.txt");
    tableEditor->ComboBox24.setItemIndex(base);
    if (tableEditor->ComboBox24.itemIndex() < 0) {
        // No base chosen: no lists of one either, so the screen never shows a
        // base the buttons would not write.
        tableEditor->ComboBox25.setItems({});
        tableEditor->ComboBox26.setItems({});
    }
}

void TForm1::showWindow(const char *name, bool modal) {
    if (Form *f = ctx.findForm(name)) {
        if (modal)
            f->showModal();
        else
            f->show();
    }
}

void TForm1::showText(const char *file) {
    Treadme *viewer = dynamic_cast<Treadme *>(ctx.findForm("readme"));
    if (!viewer) return;
    viewer->show();
    viewer->Memo1.setLines(LoadTextLines(ctx.baseDir, file));
}

void TForm1::ReadMe1Click() { showText("tabl\\readme.txt"); }

void TForm1::N31Click() { showText("tabl\\Material GOST.txt"); }

void TForm1::N39Click() {
    restore();
    show();
}

void TForm1::userMinimize() {
    // Minimizing hides the window into the tray; where the desktop has no
    // tray the window is minimized normally so it stays reachable.
    if (ctx.services.trayAvailable()) {
        Form::userMinimize();
        hide();
    } else {
        Form::userMinimize();
    }
}

}  // namespace veltra
