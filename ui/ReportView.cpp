#include "ui/ReportView.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "core/Context.h"
#include "core/Errors.h"
#include "core/FileDialogs.h"
#include "core/Form.h"
#include "ui/FormView.h"
#include "ui/FramedReport.h"
#include "ui/Modules.h"

namespace veltra::ui {

namespace {

QString Q(const std::string &s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// The face the program ships with (Cyrillic and the Greek letters and signs of
// the formulas); the PDF writer embeds it.
constexpr const char *kFace = "DejaVu Sans";

QTextCharFormat CharFormat(double points, bool bold) {
    QTextCharFormat f;
    f.setFontFamilies({QString::fromLatin1(kFace)});
    f.setFontPointSize(points);
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    return f;
}

void Block(QTextCursor &c, const std::string &text, const QTextCharFormat &chars,
           Qt::Alignment align = Qt::AlignLeft, double top = 0, double indent = 0) {
    QTextBlockFormat b;
    b.setAlignment(align);
    b.setTopMargin(top);
    b.setBottomMargin(2);
    b.setLeftMargin(indent);
    c.insertBlock(b, chars);
    c.insertText(Q(text), chars);
}

void Table(QTextCursor &c, const ReportTable &t) {
    int cols = static_cast<int>(t.header.size());
    for (const auto &r : t.rows) cols = std::max(cols, static_cast<int>(r.size()));
    if (cols == 0) return;
    const int header = t.header.empty() ? 0 : 1;
    const int rows = header + static_cast<int>(t.rows.size());
    if (rows == 0) return;
    QTextTableFormat f;
    f.setBorder(1);
    f.setBorderBrush(QBrush(Qt::black));
    f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    f.setBorderCollapse(true);
    f.setCellSpacing(0);
    f.setCellPadding(3);
    f.setHeaderRowCount(header);
    f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    f.setTopMargin(4);
    f.setBottomMargin(6);
    // A table of many columns (the heat conduction layers) in a smaller
    // type, so that a number of fifteen digits stays on one line.
    const int points = cols >= 7 ? 8 : 9;
    // Widths in ten-thousandths of a portrait A4 text line (170 mm, 482 pt),
    // none narrower than its longest word (a character about six tenths of
    // the type's size, the cell's padding and borders beside it).
    std::vector<int> least = LongestWords(t, static_cast<size_t>(cols));
    for (int &w : least) w = static_cast<int>((w * points * 0.62 + 8) * 10000 / 482);
    const std::vector<int> shares = ColumnWidths(t, 10000, least);
    QList<QTextLength> widths;
    for (int w : shares) widths.append(QTextLength(QTextLength::PercentageLength, w / 100.0));
    f.setColumnWidthConstraints(widths);
    QTextTable *table = c.insertTable(rows, cols, f);
    auto fill = [&](int row, const std::vector<std::string> &cells, bool bold) {
        const QTextCharFormat chars = CharFormat(points, bold);
        for (int col = 0; col < cols && col < static_cast<int>(cells.size()); ++col) {
            QTextCursor cc = table->cellAt(row, col).firstCursorPosition();
            cc.insertText(Q(cells[static_cast<size_t>(col)]), chars);
        }
    };
    if (header) fill(0, t.header, true);
    for (size_t i = 0; i < t.rows.size(); ++i)
        fill(header + static_cast<int>(i), t.rows[i], t.totals && i + 1 == t.rows.size());
    c.movePosition(QTextCursor::End);
}

// The print module's entries: the page setup dialog on a page layout (1 when
// accepted, the layout then changed), and the print dialog that prints with
// paint on the page layout in force (the layout then as the user left it).
using PaintFn = void (*)(QPagedPaintDevice *, void *);
using PrintFn = int (*)(QWidget *, QPageLayout *, PaintFn, void *);
using SetupFn = int (*)(QWidget *, QPageLayout *);
using CountFn = int (*)();

// The print module, loaded the first time the user prints or sets up the page,
// so that print support is not part of the program's start.
QLibrary *PrintModule(QString *error) {
    static QLibrary lib;  // kept for the run
    return LoadModule(lib, "veltra_print", error) ? &lib : nullptr;
}

class Preview : public QDialog {
public:
    // owner: the view of the window the report is of. The preview is its own
    // window in front of it, and takes input even while that window is modal.
    Preview(Form &window, Reportable &source, Report report, QWidget *owner, QtReportDesk &desk)
        : QDialog(owner),
          window_(window),
          source_(source),
          report_(std::move(report)),
          desk_(desk) {
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(QStringLiteral("Отчет: ") + Q(report_.title));
        auto *layout = new QVBoxLayout(this);
        auto *form = new QFormLayout;
        object_ = field(form, "Объект:", report_.fields.object);
        drawing_ = field(form, "Обозначение чертежа:", report_.fields.drawing);
        performer_ = field(form, "Выполнил:", report_.fields.performer);
        if (report_.framed) {
            // A framed report carries the title block instead: its fields,
            // two to a row.
            for (int row = 0; row < form->rowCount(); ++row) form->setRowVisible(row, false);
            auto *grid = new QGridLayout;
            const auto &keys = TitleBlock::Keys();
            for (size_t i = 0; i < keys.size(); ++i) {
                auto *e = new QLineEdit(Q(*report_.titleBlock.field(keys[i].first)), this);
                e->setObjectName(QStringLiteral("Field") + Q(keys[i].first));
                const int row = static_cast<int>(i / 2), col = static_cast<int>(i % 2) * 2;
                grid->addWidget(new QLabel(Q(keys[i].second + ":"), this), row, col);
                grid->addWidget(e, row, col + 1);
                connect(e, &QLineEdit::editingFinished, this, [this] { titleBlockEdited(); });
                titleFields_.push_back(e);
            }
            layout->addLayout(grid);
        }
        layout->addLayout(form);
        view_ = new QTextBrowser(this);
        view_->setObjectName(QStringLiteral("ReportText"));
        layout->addWidget(view_, 1);
        auto *buttons = new QHBoxLayout;
        auto button = [&](const char *caption, const char *name, auto slot) {
            auto *b = new QPushButton(QString::fromUtf8(caption), this);
            b->setObjectName(QString::fromLatin1(name));
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, slot);
            buttons->addWidget(b);
            return b;
        };
        button("Печать...", "PrintButton", [this] { print(); });
        button("Параметры страницы...", "PageButton", [this] { pageSetup(); });
        button("Сохранить PDF", "PdfButton", [this] { save("pdf"); });
        button("Сохранить RTF", "RtfButton", [this] { save("rtf"); });
        buttons->addStretch(1);
        button("Закрыть", "CloseButton", [this] { close(); });
        layout->addLayout(buttons);
        new QShortcut(QKeySequence::Print, this, [this] { print(); });
        render();
        // An A4-like page where the screen has room; on a small screen (or a
        // large scale factor) no taller or wider than the screen, with room
        // for the window frame, so that the buttons stay within reach.
        const QRect room = screen()->availableGeometry();
        resize(std::min(760, room.width() - 40), std::min(820, room.height() - 60));
    }

private:
    QLineEdit *field(QFormLayout *form, const char *label, const std::string &value) {
        auto *e = new QLineEdit(Q(value), this);
        e->setMaxLength(static_cast<int>(kReportFieldChars));  // what the file keeps
        form->addRow(QString::fromUtf8(label), e);
        connect(e, &QLineEdit::editingFinished, this, [this] { fieldsEdited(); });
        return e;
    }

    void fieldsEdited() {
        ReportFields f{object_->text().toStdString(), drawing_->text().toStdString(),
                       performer_->text().toStdString()};
        if (f == report_.fields) return;
        // Another run sharing the folder may have changed the file since.
        std::string kept;
        try {
            kept = KeepReportFields(ReportFieldsFile(window_.ctx.baseDir), f, report_.fields);
        } catch (const std::exception &e) {
            window_.ctx.services.message(
                MsgKind::Warning, "Поля заголовка отчета не запомнены: " + ErrorBoxText(e.what()));
        }
        report_.fields = f;
        for (auto [edit, text] : {std::pair{object_, &f.object}, std::pair{drawing_, &f.drawing},
                                  std::pair{performer_, &f.performer}})
            if (edit->text() != Q(*text)) edit->setText(Q(*text));
        render();
        if (!kept.empty())
            window_.ctx.services.message(
                MsgKind::Warning,
                "Поля заголовка отчета изменила и другая копия программы, работающая в этой "
                "папке; запомнены поля этого окна, а её поля сохранены под именем «" +
                    kept + "».");
    }

    void titleBlockEdited() {
        TitleBlock t = report_.titleBlock;
        const auto &keys = TitleBlock::Keys();
        for (size_t i = 0; i < keys.size() && i < titleFields_.size(); ++i)
            *t.field(keys[i].first) = titleFields_[i]->text().toStdString();
        if (t == report_.titleBlock) return;
        report_.titleBlock = t;
        // The note window keeps them itself; for a window's own report they
        // are remembered beside the header fields.
        if (!source_.takeTitleBlock(t)) {
            try {
                SaveTitleBlock(TitleBlockFile(window_.ctx.baseDir), t);
            } catch (const std::exception &e) {
                window_.ctx.services.message(
                    MsgKind::Warning,
                    "Поля основной надписи не запомнены: " + ErrorBoxText(e.what()));
            }
        }
        render();
    }

    void render() {
        // The view lets go of the old document before it goes.
        std::unique_ptr<QTextDocument> doc = ReportDocument(report_);
        view_->setDocument(doc.get());
        doc_ = std::move(doc);
    }

    void save(const char *ext) {
        fieldsEdited();
        SaveDialogOptions o;
        o.defaultExt = ext;
        o.filter =
            std::string(ext[0] == 'p' ? "PDF (*.pdf)|*.pdf" : "Rich Text Format (*.rtf)|*.rtf");
        // The object when it is named, else the report's subject; and the date.
        o.fileName =
            ProposedFileName(report_.fields.object.empty() ? report_.title : report_.fields.object,
                             report_.when.substr(0, 10), ext);
        const auto path = window_.ctx.services.saveDialog(o);
        if (!path) return;
        std::string file = *path;
        if (ReportFormatOf(file) == ReportFormat::None) file += std::string(".") + ext;
        SaveReportFile(window_, report_, file);
    }

    void print() {
        fieldsEdited();
        if (report_.framed) {
            // The frame sets the sheet: A4 portrait whatever the page setup.
            QPageLayout layout = FramedPageLayout();
            const PaintFn paint = [](QPagedPaintDevice *device, void *report) {
                PaintFramed(*static_cast<const Report *>(report), *device);
            };
            if (auto fn = reinterpret_cast<PrintFn>(printFunction("veltra_print_document")))
                fn(this, &layout, paint, &report_);
            return;
        }
        QPageLayout layout = PageLayoutOf(desk_.pageSetup());
        const PaintFn paint = [](QPagedPaintDevice *device, void *doc) {
            PaintDocument(*static_cast<QTextDocument *>(doc), *device);
        };
        if (auto fn = reinterpret_cast<PrintFn>(printFunction("veltra_print_document")))
            if (fn(this, &layout, paint, doc_.get()))
                desk_.setPageSetup(window_, PageSetupOf(layout));
    }

    void pageSetup() {
        QPageLayout layout = PageLayoutOf(desk_.pageSetup());
        if (auto fn = reinterpret_cast<SetupFn>(printFunction("veltra_page_setup")))
            if (fn(this, &layout)) desk_.setPageSetup(window_, PageSetupOf(layout));
    }

    // A function of the print module, or nullptr when there is nothing to
    // print with: the module is missing (said so), or the system has no
    // printer (said so, and the report may go to PDF instead).
    QFunctionPointer printFunction(const char *name) {
        QString error;
        QLibrary *lib = PrintModule(&error);
        QFunctionPointer fn = lib ? lib->resolve(name) : nullptr;
        auto count =
            lib ? reinterpret_cast<CountFn>(lib->resolve("veltra_printer_count")) : nullptr;
        Services &services = window_.ctx.services;
        if (!fn || !count) {
            services.message(MsgKind::Error, "Печать недоступна: не загружен модуль печати (" +
                                                 error.toStdString() + ")");
            return nullptr;
        }
        if (count() > 0) return fn;
        if (services.question(MsgKind::Warning,
                              "Принтер не установлен: отчет напечатать нельзя. Его можно "
                              "сохранить в PDF и напечатать там, где принтер есть. Сохранить PDF?"))
            save("pdf");
        return nullptr;
    }

    Form &window_;
    Reportable &source_;
    Report report_;
    std::vector<QLineEdit *> titleFields_;
    QtReportDesk &desk_;
    std::unique_ptr<QTextDocument> doc_;
    QLineEdit *object_ = nullptr, *drawing_ = nullptr, *performer_ = nullptr;
    QTextBrowser *view_ = nullptr;
};

}  // namespace

namespace {

QTextTableFormat PlainTable(const QList<QTextLength> &widths) {
    QTextTableFormat f;
    f.setBorder(0);
    f.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    f.setCellSpacing(0);
    f.setCellPadding(1);
    f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    f.setColumnWidthConstraints(widths);
    return f;
}

void Cell(QTextTable *t, int row, int col, const std::string &text, const QTextCharFormat &chars,
          Qt::Alignment align = Qt::AlignLeft) {
    QTextCursor cc = t->cellAt(row, col).firstCursorPosition();
    QTextBlockFormat b = cc.blockFormat();
    b.setAlignment(align);
    cc.setBlockFormat(b);
    cc.insertText(Q(text), chars);
}

}  // namespace

std::unique_ptr<QTextDocument> ReportDocument(const Report &r, const std::vector<int> *sheets,
                                              const std::vector<bool> *breaks) {
    auto doc = std::make_unique<QTextDocument>();
    QFont base(QString::fromLatin1(kFace));
    base.setPointSizeF(10);
    doc->setDefaultFont(base);
    doc->setMetaInformation(QTextDocument::DocumentTitle, Q(r.title));
    QTextCursor c(doc.get());
    {
        QTextBlockFormat b;
        b.setAlignment(Qt::AlignHCenter);
        b.setBottomMargin(6);
        c.setBlockFormat(b);
        c.insertText(Q(r.title), CharFormat(13, true));
    }
    if (!r.framed)
        for (const std::string &line : ReportHeaderLines(r)) Block(c, line, CharFormat(9, false));
    else
        Block(c, "Дата: " + r.when + "    " + r.program, CharFormat(9, false));
    bool breakNext = false;
    for (size_t i = 0; i < r.blocks.size(); ++i) {
        const ReportBlock &b = r.blocks[i];
        if (breaks && i < breaks->size() && (*breaks)[i]) breakNext = true;
        if (breakNext && b.kind != ReportBlock::Kind::PageBreak) {
            // A new sheet: an empty line that starts it, then the block.
            QTextBlockFormat f;
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            c.insertBlock(f, CharFormat(2, false));
            breakNext = false;
        }
        switch (b.kind) {
            case ReportBlock::Kind::Heading:
                if (b.level == 1)
                    Block(c, b.text, CharFormat(12, true), Qt::AlignLeft, 14);
                else
                    Block(c, b.text, CharFormat(11, true), Qt::AlignLeft, 10);
                // Where the contents finds the heading's sheet.
                c.block().setUserState(static_cast<int>(i));
                break;
            case ReportBlock::Kind::Paragraph:
                Block(c, b.text, CharFormat(10, false));
                break;
            case ReportBlock::Kind::Formula:
                if (b.number.empty()) {
                    Block(c, b.text, CharFormat(10, false), Qt::AlignLeft, 0, 24);
                } else {
                    // The number at the right margin, in the formula's line.
                    QTextTable *t =
                        c.insertTable(1, 2,
                                      PlainTable({QTextLength(QTextLength::PercentageLength, 88),
                                                  QTextLength(QTextLength::PercentageLength, 12)}));
                    QTextCursor cc = t->cellAt(0, 0).firstCursorPosition();
                    QTextBlockFormat f = cc.blockFormat();
                    f.setLeftMargin(24);
                    cc.setBlockFormat(f);
                    cc.insertText(Q(b.text), CharFormat(10, false));
                    Cell(t, 0, 1, "(" + b.number + ")", CharFormat(10, false), Qt::AlignRight);
                    c.movePosition(QTextCursor::End);
                }
                break;
            case ReportBlock::Kind::Table:
                Table(c, b.table);
                break;
            case ReportBlock::Kind::Contents: {
                Block(c, b.text, CharFormat(12, true), Qt::AlignHCenter, 10);
                const int rows = static_cast<int>(b.table.rows.size());
                if (rows == 0) break;
                QTextTable *t =
                    c.insertTable(rows, 3,
                                  PlainTable({QTextLength(QTextLength::PercentageLength, 8),
                                              QTextLength(QTextLength::PercentageLength, 82),
                                              QTextLength(QTextLength::PercentageLength, 10)}));
                for (int row = 0; row < rows; ++row) {
                    const auto &cells = b.table.rows[static_cast<size_t>(row)];
                    const QTextCharFormat chars = CharFormat(10, false);
                    Cell(t, row, 0, cells.empty() ? "" : cells[0], chars);
                    Cell(t, row, 1, cells.size() > 1 ? cells[1] : "", chars);
                    const size_t target =
                        static_cast<size_t>(row) < b.targets.size() ? b.targets[row] : 0;
                    const int sheet = sheets && target < sheets->size() ? (*sheets)[target] : -1;
                    Cell(t, row, 2, sheet > 0 ? std::to_string(sheet) : "", chars, Qt::AlignRight);
                }
                c.movePosition(QTextCursor::End);
                break;
            }
            case ReportBlock::Kind::PageBreak:
                breakNext = true;
                break;
        }
    }
    return doc;
}

QPageLayout PageLayoutOf(const PageSetup &s) {
    const QPageSize paper(QSizeF(s.paperWidth, s.paperHeight), QPageSize::Millimeter, QString(),
                          QPageSize::FuzzyMatch);
    return QPageLayout(paper, s.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(s.left, s.top, s.right, s.bottom), QPageLayout::Millimeter);
}

PageSetup PageSetupOf(const QPageLayout &layout) {
    PageSetup s;
    const QSizeF paper = layout.pageSize().size(QPageSize::Millimeter);
    s.paperWidth = paper.width();
    s.paperHeight = paper.height();
    s.paperName = layout.pageSize().key().toStdString();
    s.landscape = layout.orientation() == QPageLayout::Landscape;
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    s.left = m.left();
    s.top = m.top();
    s.right = m.right();
    s.bottom = m.bottom();
    return s;
}

void PaintDocument(const QTextDocument &source, QPagedPaintDevice &device) {
    // Laid out on the device itself, in pages as large as its area within
    // the margins, less a line for the page number.
    std::unique_ptr<QTextDocument> doc(source.clone());
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    layout->setPaintDevice(&device);
    QTextFrameFormat root = doc->rootFrame()->frameFormat();
    root.setMargin(0);
    doc->rootFrame()->setFrameFormat(root);
    QFont numberFont(QString::fromLatin1(kFace));
    numberFont.setPointSizeF(8);
    const double footer = QFontMetricsF(numberFont, &device).height() * 1.5;
    const QSizeF body(device.width(), device.height() - footer);
    doc->setPageSize(body);
    QPainter p(&device);
    const int pages = doc->pageCount();
    for (int i = 0; i < pages; ++i) {
        if (i > 0) device.newPage();
        p.save();
        p.translate(0, -i * body.height());
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = QRectF(0, i * body.height(), body.width(), body.height());
        ctx.palette.setColor(QPalette::Text, Qt::black);
        layout->draw(&p, ctx);
        p.restore();
        p.setFont(numberFont);
        p.setPen(Qt::black);
        p.drawText(QRectF(0, body.height(), body.width(), footer), Qt::AlignRight | Qt::AlignBottom,
                   QString::number(i + 1));
    }
}

namespace {

// With the report time fixed (VELTRA_REPORT_TIME "YYYY-MM-DD HH:MM"), the
// PDF's creation date is that time instead of the moment of writing, so that
// the same report gives the same file. The digits are replaced in place: the
// file's offsets stay as the writer made them.
void FixCreationDate(std::string &pdf) {
    const char *fixed = std::getenv("VELTRA_REPORT_TIME");
    if (!fixed) return;
    const std::string t = fixed;
    if (t.size() != 16 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':') return;
    const std::string digits =
        t.substr(0, 4) + t.substr(5, 2) + t.substr(8, 2) + t.substr(11, 2) + t.substr(14, 2) + "00";
    if (digits.find_first_not_of("0123456789") != std::string::npos) return;
    const std::string key = "/CreationDate (D:";
    const size_t at = pdf.find(key);
    if (at == std::string::npos || pdf.size() < at + key.size() + digits.size()) return;
    const std::string old = pdf.substr(at + key.size(), digits.size());
    if (old.find_first_not_of("0123456789") != std::string::npos) return;
    pdf.replace(at + key.size(), digits.size(), digits);
}

}  // namespace

std::string ReportPdf(const Report &r, const PageSetup &setup) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setPageLayout(PageLayoutOf(setup));
        writer.setTitle(Q(r.title));
        writer.setCreator(Q(ReportProgram()));
        if (r.framed) {
            // The frame sets the margins of its sheets: A4 portrait, whole.
            writer.setPageLayout(FramedPageLayout());
            PaintFramed(r, writer);
        } else {
            std::unique_ptr<QTextDocument> doc = ReportDocument(r);
            PaintDocument(*doc, writer);
        }
    }
    if (bytes.isEmpty()) throw Error("PDF не создан");
    std::string pdf(bytes.constData(), static_cast<size_t>(bytes.size()));
    FixCreationDate(pdf);
    return pdf;
}

void QtReportDesk::setPageSetup(Form &window, const PageSetup &setup) {
    if (setup == setup_) return;
    setup_ = setup;
    try {
        SavePageSetup(PageSetupFile(window.ctx.baseDir), setup);
    } catch (const std::exception &e) {
        window.ctx.services.message(MsgKind::Warning,
                                    "Параметры страницы не запомнены: " + ErrorBoxText(e.what()));
    }
}

void QtReportDesk::open(Form &window, Reportable &source) {
    if (!loaded_) {
        setup_ = LoadPageSetup(PageSetupFile(window.ctx.baseDir));
        loaded_ = true;
    }
    QWidget *owner = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<FormView *>(w); v && &v->form() == &window) owner = v;
    auto *preview = new Preview(window, source, CompleteReport(window, source), owner, *this);
    preview->show();
    preview->raise();
    preview->activateWindow();
}

}  // namespace veltra::ui
