#include "app/CalcFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>

#include "app/App.h"
#include "app/Form1.h"
#include "bom/Form5.h"
#include "core/FileDialogs.h"
#include "core/FileSystem.h"
#include "core/Files.h"
#include "heat/Teploprov.h"
#include "report/Report.h"
#include "strength/Form2.h"
#include "strength/FormTra.h"
#include "strength/Smolpro4n.h"
#include "tools/VatTab.h"

namespace veltra {

namespace {

// Another run's session is read whole to be kept, whatever its size.
constexpr uint64_t kKeptMaxBytes = 256ull * 1024 * 1024;

constexpr const char *kFilter = "Расчет Veltra (*.vcalc)|*.vcalc|Все файлы (*.*)|*.*";

std::string FileName(const std::string &path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What the session keeps of the main window: first the tab in front (it
// comes forward as on a click, so the tabs' lists are loaded), then every
// field, list and switch of the tabs in the order they were made, which is
// the order a user fills each tab in. Read-only fields show results; the
// table editor's fields only pick what to edit and stay as they start. The
// advance sum of the VAT tab is typed only after its switch is set to a sum.
CalcSpec MainWindowSpec(TForm1 &f) {
    CalcSpec spec{&f, {&f.PageControl1}, nullptr, {}};
    spec.pickListsFixed = false;
    const auto onEditorTab = [&f](const Control *c) {
        for (; c; c = c->parent())
            if (c == &f.TabSheet8) return true;
        return false;
    };
    Edit &advance = f.vat->Edit78;
    for (Control *c : f.controls()) {
        if (c == &advance || onEditorTab(c)) continue;
        switch (c->kind()) {
            case Kind::Edit:
                if (!static_cast<Edit *>(c)->readOnly()) spec.inputs.push_back(c);
                break;
            case Kind::ComboBox:
            case Kind::RadioGroup:
            case Kind::RadioButton:
            case Kind::CheckBox:
                spec.inputs.push_back(c);
                break;
            default:
                break;
        }
    }
    spec.inputs.push_back(&advance);
    return spec;
}

}  // namespace

// ------------------------------------------------------------ CalcWindow

CalcWindow::CalcWindow(CalcSpec s)
    : spec(std::move(s)),
      CalcMenu(spec.form->addPopup("CalcMenu")),
      CalcSave(spec.form->addItem(CalcMenu, "CalcSave", "Сохранить расчет...", "Ctrl+S")),
      CalcOpen(spec.form->addItem(CalcMenu, "CalcOpen", "Открыть расчет...", "Ctrl+O")),
      CalcSep(spec.form->addItem(CalcMenu, "CalcSep", "-")),
      CalcRecent(spec.form->addItem(CalcMenu, "CalcRecent", "Последние расчеты")) {
    Form &form = *spec.form;
    CalcMenu.windowShortcuts = true;
    if (!form.popupMenu) form.popupMenu = &CalcMenu;
    for (size_t i = 0; i < kRecentFiles; ++i)
        recentItems[i] = &form.addItem(CalcRecent, "CalcRecent" + std::to_string(i + 1), "");
    baseline = CalcInputsKey(spec);
    showRecent();
}

void CalcWindow::remember(const std::string &path) {
    std::erase(recent, path);
    recent.insert(recent.begin(), path);
    if (recent.size() > kRecentFiles) recent.resize(kRecentFiles);
    showRecent();
}

void CalcWindow::showRecent() {
    for (size_t i = 0; i < kRecentFiles; ++i) {
        MenuItem &item = *recentItems[i];
        const bool used = i < recent.size();
        item.setCaption(used ? std::to_string(i + 1) + " " + FileName(recent[i]) : "");
        item.setHint(used ? recent[i] : "");
        item.setVisible(used);
    }
    CalcRecent.setEnabled(!recent.empty());
}

// ------------------------------------------------------------- CalcFiles

CalcFiles::CalcFiles(App &app, std::string stateDir) : app_(app), stateDir_(std::move(stateDir)) {
    windows_.push_back(std::make_unique<CalcWindow>(app.Form2->declaration().spec()));

    windows_.push_back(std::make_unique<CalcWindow>(app.smolpro4n->declaration().spec()));

    windows_.push_back(std::make_unique<CalcWindow>(app.FormTra->declaration().spec()));
    windows_.push_back(std::make_unique<CalcWindow>(app.teploprov->declaration().spec()));

    windows_.push_back(std::make_unique<CalcWindow>(app.Form5->declaration().spec()));

    main_ = MainWindowSpec(*app.Form1);

    for (auto &w : windows_) {
        CalcWindow *cw = w.get();
        cw->CalcSave.onClick = [this, cw] { save(*cw); };
        cw->CalcOpen.onClick = [this, cw] { open(*cw); };
        for (size_t i = 0; i < kRecentFiles; ++i)
            cw->recentItems[i]->onClick = [this, cw, i] {
                if (i < cw->recent.size()) openFile(cw, cw->recent[i]);
            };
    }
}

CalcFiles::~CalcFiles() = default;

CalcWindow *CalcFiles::window(const std::string &name) {
    for (auto &w : windows_)
        if (w->spec.form->name() == name) return w.get();
    return nullptr;
}

std::vector<const CalcSpec *> CalcFiles::specs() const {
    std::vector<const CalcSpec *> out;
    for (const auto &w : windows_) out.push_back(&w->spec);
    return out;
}

std::vector<const CalcSpec *> CalcFiles::sessionSpecs() const {
    std::vector<const CalcSpec *> out{&main_};
    for (const CalcSpec *s : specs()) out.push_back(s);
    return out;
}

void CalcFiles::save(CalcWindow &w) {
    Context &ctx = app_.ctx;
    // The file last saved or opened, else the window's subject and the date.
    std::string caption = w.spec.form->caption();
    while (!caption.empty() && caption.back() == ' ') caption.pop_back();
    SaveDialogOptions options{
        kCalcExtension, kFilter,
        w.recent.empty() ? ProposedFileName(caption, ReportTimeNow().substr(0, 10), kCalcExtension)
                         : w.recent[0]};
    const std::optional<std::string> path = ctx.services.saveDialog(options);
    if (!path) return;
    // What could not be opened again is not written: the old file stays.
    if (const std::string why = CalcTooBig(w.spec, ctx.separator); !why.empty()) {
        ctx.services.message(MsgKind::Error, "Расчет не сохранен в «" + *path + "»: " + why +
                                                 ". Сократите текст поля и сохраните снова.");
        return;
    }
    WriteFileAtomic(*path, CalcFileText(w.spec, ctx.separator));
    w.remember(AbsolutePath(*path));
    w.baseline = CalcInputsKey(w.spec);
}

void CalcFiles::open(CalcWindow &w) {
    SaveDialogOptions options{kCalcExtension, kFilter, ""};
    const std::optional<std::string> path = app_.ctx.services.openDialog(options);
    if (path) openFile(&w, *path);
}

bool CalcFiles::openFile(CalcWindow *w, const std::string &path) {
    Context &ctx = app_.ctx;
    const std::string shown = ShownPath(path);
    std::vector<CalcSection> sections;
    try {
        sections = ReadCalcFile(path, shown, kCalcMagic, specs());
    } catch (const CalcError &e) {
        std::string text = e.what();
        if (e.gone && forget(AbsolutePath(path))) text += " Он убран из списка последних расчетов.";
        ctx.services.message(MsgKind::Error, text);
        return false;
    }
    CalcWindow *target = window(sections[0].spec->form->name());
    if (w && target != w) {
        ctx.services.message(MsgKind::Error, "Файл «" + shown + "» — расчет окна «" +
                                                 target->spec.form->caption() +
                                                 "», в этом окне его открыть нельзя.");
        return false;
    }
    Form &form = *target->spec.form;
    if (target->modified() &&
        !ctx.services.question(MsgKind::Confirmation,
                               "Данные окна «" + form.caption() +
                                   "» изменены и не сохранены в файл расчета. Открыть «" + shown +
                                   "» вместо них?"))
        return false;
    ApplyCalc(sections[0], ctx.separator);
    target->baseline = CalcInputsKey(target->spec);
    target->remember(AbsolutePath(path));
    if (!w) {
        if (&form == app_.Form5.get())
            form.showModal();
        else
            form.show();
    }
    return true;
}

bool CalcFiles::forget(const std::string &path) {
    bool dropped = false;
    for (auto &w : windows_) {
        if (std::erase(w->recent, path) == 0) continue;
        w->showRecent();
        dropped = true;
    }
    return dropped;
}

std::string CalcFiles::damagedPath(int n) const {
    return stateDir_ + (n == 1 ? std::string("session.damaged.txt")
                               : "session.damaged-" + std::to_string(n) + ".txt");
}

std::string CalcFiles::keptPath(int n) const {
    const std::time_t now = std::time(nullptr);
    char when[32] = "";
    if (const std::tm *tm = std::localtime(&now))
        std::strftime(when, sizeof when, "%Y-%m-%d-%H%M%S", tm);
    return stateDir_ + "session." + when + (n == 1 ? "" : "-" + std::to_string(n)) + ".txt";
}

std::string CalcFiles::sessionText(std::string *dropped) const {
    const char separator = app_.ctx.separator;
    // A window's own lines go after its "window" and "separator" lines.
    const auto cut = [](const std::string &section) {
        return section.find('\n', section.find('\n') + 1) + 1;
    };
    std::string text = std::string(kSessionMagic) + " " + std::to_string(kCalcVersion) + "\n";
    // A window whose inputs would not be read back keeps only its recent
    // files; the others come back whole.
    const auto sectionOf = [&](const CalcSpec &spec) {
        const std::string why = CalcTooBig(spec, separator, true);
        if (why.empty()) return CalcSectionText(spec, separator);
        if (dropped)
            *dropped +=
                "Данные окна «" + spec.form->caption() + "» не сохранены в сеансе: " + why + ". ";
        return "window " + spec.form->name() + "\nseparator " +
               CalcQuote(std::string(1, separator)) + "\n";
    };
    std::string main = sectionOf(main_);
    std::string notes;
    for (const std::string &k : kept_) notes += "kept " + CalcQuote(k) + "\n";
    main.insert(cut(main), notes);
    text += main;
    for (const auto &w : windows_) {
        std::string section = sectionOf(w->spec);
        std::string extra = std::string("modified ") + (w->modified() ? "true" : "false") + "\n";
        for (const std::string &r : w->recent) extra += "recent " + CalcQuote(r) + "\n";
        section.insert(cut(section), extra);
        text += section;
    }
    text += std::string(kCalcEnd) + "\n";
    return text;
}

void CalcFiles::keepOthers(const std::string &path) {
    FileStamp theirs;
    std::string bytes;
    try {
        bytes = ReadRegularFile(path, kKeptMaxBytes, &theirs);
    } catch (const FileError &) {
        PathInfo entry;
        if (StatPath(path, entry, false) || errno != ENOENT) throw;
        seen_ = {};  // gone meanwhile: nothing to keep
        return;
    }
    kept_.push_back(WriteToFreeName(bytes, [this](int n) { return keptPath(n); }));
    seen_ = theirs;
    // Its recent files stay at hand after this run's own.
    try {
        for (const CalcSection &s : ParseCalc(bytes, path, kSessionMagic, sessionSpecs())) {
            CalcWindow *w = s.spec == &main_ ? nullptr : window(s.spec->form->name());
            if (!w) continue;
            for (const std::string &r : s.recent)
                if (w->recent.size() < kRecentFiles &&
                    std::find(w->recent.begin(), w->recent.end(), r) == w->recent.end())
                    w->recent.push_back(r);
            w->showRecent();
        }
    } catch (const CalcError &) {
        // A damaged one is kept as it is.
    }
}

void CalcFiles::keepSession() {
    if (keepBlocked_) return;
    std::string dropped;
    app_.ctx.dispatch([&] {
        const std::string path = sessionPath();
        // Each round keeps what another run wrote meanwhile; a run that
        // rewrites the file again and again is not waited on for ever.
        for (int round = 0; round < 8; ++round) {
            const std::string text = sessionText(round == 0 ? &dropped : nullptr);
            if (seen_.loaded()) {
                try {
                    std::vector<FileStamp> stamps;
                    WriteFiles({FileWrite{path, text, &seen_}}, &stamps);
                    seen_ = stamps.at(0);
                    return;
                } catch (const FileChangedError &) {
                }
            } else if (WriteNewFile(path, text)) {
                if (ReadRegularFile(path, kKeptMaxBytes, &seen_) == text) return;
            }
            keepOthers(path);
        }
        throw FileError("Cannot create file \"" + AbsolutePath(path) +
                        "\". Другая копия программы записывает этот файл снова и снова; сеанс "
                        "не сохранен");
    });
    if (!dropped.empty())
        app_.ctx.services.message(MsgKind::Warning, dropped + "Данные остальных окон сохранены.");
}

void CalcFiles::restoreSession() {
    Context &ctx = app_.ctx;
    const std::string path = sessionPath();
    PathInfo entry;
    if (!StatPath(path, entry, false) && (errno == ENOENT || errno == ENOTDIR)) return;
    std::vector<CalcSection> sections;
    try {
        sections = ReadCalcFile(path, ShownPath(path), kSessionMagic, sessionSpecs(), &seen_);
    } catch (const CalcError &e) {
        seen_ = {};
        std::string fate;
        try {
            fate = "файл сеанса сохранен под именем «" +
                   ShownPath(MoveToFreeName(path, [this](int n) { return damagedPath(n); })) + "».";
        } catch (const std::exception &moveError) {
            // Left where it is, and not written over at exit.
            keepBlocked_ = true;
            fate = "файл сеанса не удалось сохранить под другим именем (" +
                   ErrorBoxText(moveError.what()) +
                   "), он оставлен как есть, и этот сеанс при выходе не записывается.";
        }
        ctx.services.message(
            MsgKind::Warning,
            std::string(e.what()) + " Данные окон прошлого сеанса не восстановлены; " + fate);
        return;
    }
    std::string kept;
    for (const CalcSection &s : sections) {
        for (const std::string &k : s.kept)
            kept += (kept.empty() ? "«" : ", «") + ShownPath(k) + "»";
        if (s.spec == &main_) {
            ApplyCalc(s, ctx.separator, true);
            continue;
        }
        CalcWindow *w = window(s.spec->form->name());
        const std::string defaults = w->baseline;
        ApplyCalc(s, ctx.separator, true);
        w->recent = s.recent;
        w->showRecent();
        w->baseline = s.modified ? defaults : CalcInputsKey(w->spec);
    }
    if (!kept.empty())
        ctx.services.message(MsgKind::Warning,
                             "В этой папке одновременно работали две копии программы. "
                             "Восстановлен сеанс копии, закрытой последней; сеанс другой "
                             "сохранен под именем " +
                                 kept + ".");
}

}  // namespace veltra
