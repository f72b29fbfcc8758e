#include "ui/FramedReport.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <memory>

#include "report/Frame.h"
#include "ui/ReportView.h"

namespace veltra::ui {

namespace {

QString Q(const std::string &s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

constexpr const char *kFace = "DejaVu Sans";

// Millimetres of the sheet in the device's coordinates.
struct Sheet {
    double mm = 1;   // device units per millimetre
    QPointF origin;  // where the device's painting starts on the sheet, in units
    QPointF at(double x, double y) const { return QPointF(x * mm, y * mm) - origin; }
    QRectF rect(double x, double y, double w, double h) const {
        return QRectF(at(x, y), QSizeF(w * mm, h * mm));
    }
};

// The text's area: inside the frame, above the main title block (the
// following sheets keep the same area, so that the pages are laid out once).
QRectF Body(const Sheet &s) {
    using namespace frame;
    return s.rect(kLeft + kTextInset, kTop + kTextInset, kWidth - 2 * kTextInset,
                  kPaperH - kTop - kBottom - kFirstBlockH - 2 * kTextInset);
}

// A text in a cell: centred, smaller until it fits, wrapped where the cell
// is tall enough for two lines.
void CellText(QPainter &p, const QRectF &box, const QString &text, double points, double mm) {
    if (text.isEmpty()) return;
    const QRectF inner = box.adjusted(0.5 * mm, 0.2 * mm, -0.5 * mm, -0.2 * mm);
    QFont f(QString::fromLatin1(kFace));
    const bool wrap = box.height() > 9 * mm;
    for (double pt = points; pt >= 4.5; pt -= 0.5) {
        f.setPointSizeF(pt);
        const QFontMetricsF m(f, p.device());
        const QRectF need =
            m.boundingRect(inner, Qt::AlignCenter | (wrap ? Qt::TextWordWrap : 0), text);
        if (need.width() <= inner.width() + 0.5 && need.height() <= inner.height() + 0.5) break;
    }
    p.setFont(f);
    p.drawText(inner, Qt::AlignCenter | (wrap ? Qt::TextWordWrap : 0), text);
}

void DrawBlock(QPainter &p, const Sheet &s, const Report &r, bool first, int sheet, int sheets) {
    using namespace frame;
    const double height = first ? kFirstBlockH : kNextBlockH;
    const double top = kPaperH - kBottom - height;
    const std::vector<Cell> &cells = first ? FirstBlock() : NextBlock();
    QPen thin(Qt::black, 0.25 * s.mm);
    QPen thick(Qt::black, 0.6 * s.mm);
    for (const Cell &c : cells) {
        const QRectF box = s.rect(kLeft + c.x, top + c.y, c.w, c.h);
        p.setPen(thin);
        p.drawRect(box);
        const double points = c.large ? 13 : c.content == Content::Caption ? 7 : 9;
        CellText(p, box, Q(frame::CellText(c, r, sheet, sheets)), points, s.mm);
    }
    p.setPen(thick);
    p.drawRect(s.rect(kLeft, top, kWidth, height));
}

void DrawFrame(QPainter &p, const Sheet &s) {
    using namespace frame;
    p.setPen(QPen(Qt::black, 0.6 * s.mm));
    p.setBrush(Qt::NoBrush);
    p.drawRect(s.rect(kLeft, kTop, kWidth, kPaperH - kTop - kBottom));
}

void DrawTitleSheet(QPainter &p, const Sheet &s, const Report &r) {
    using namespace frame;
    const TitleBlock &t = r.titleBlock;
    auto line = [&](double y, double h, const std::string &text, double points, bool bold,
                    Qt::Alignment align = Qt::AlignHCenter) {
        if (text.empty()) return;
        QFont f(QString::fromLatin1(kFace));
        f.setPointSizeF(points);
        f.setBold(bold);
        p.setFont(f);
        p.drawText(s.rect(kLeft + 10, y, kWidth - 20, h),
                   align | Qt::AlignVCenter | Qt::TextWordWrap, Q(text));
    };
    p.setPen(Qt::black);
    line(20, 15, t.organization, 12, false);
    line(60, 20, t.object, 14, true);
    line(110, 30, r.title, 18, true);
    line(145, 12, t.designation, 14, false);
    double y = 200;
    for (const auto &[key, caption] : TitleBlock::Keys()) {
        if (key != "developer" && key != "checker" && key != "approver") continue;
        const std::string &v = *t.field(key);
        if (v.empty()) continue;
        line(y, 8, caption + "  ____________  " + v, 11, false, Qt::AlignRight);
        y += 10;
    }
    line(kPaperH - 30, 10, r.when.substr(0, 4), 11, false);
}

// Laid out on the device in pages of the body's size.
std::unique_ptr<QTextDocument> LaidOut(const Report &r, const std::vector<int> *sheets,
                                       const std::vector<bool> *breaks, QPagedPaintDevice &device,
                                       const QSizeF &body) {
    std::unique_ptr<QTextDocument> doc = ReportDocument(r, sheets, breaks);
    doc->documentLayout()->setPaintDevice(&device);
    QTextFrameFormat root = doc->rootFrame()->frameFormat();
    root.setMargin(0);
    doc->rootFrame()->setFrameFormat(root);
    doc->setPageSize(body);
    return doc;
}

}  // namespace

QPageLayout FramedPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

int PaintFramed(const Report &r, QPagedPaintDevice &device) {
    Sheet s;
    const int dpi = device.logicalDpiX();
    const QPageLayout layout = device.pageLayout();
    const QRectF full = layout.fullRectPixels(dpi);
    const QRectF paint = layout.paintRectPixels(dpi);
    s.mm = full.width() / frame::kPaperW;
    s.origin = paint.topLeft() - full.topLeft();
    const QRectF body = Body(s);
    const int before = r.titleSheet ? 1 : 0;

    // Laid out three times: to find the headings left at the foot of a sheet
    // (they start the next one instead), to find the sheet of every heading,
    // and with the contents' sheet numbers in place.
    const double room = 20 * s.mm;  // what a heading needs below it
    std::vector<bool> breaks(r.blocks.size(), false);
    std::vector<int> sheets(r.blocks.size(), -1);
    std::unique_ptr<QTextDocument> doc;
    // A break moves everything after it: one sheet's heading at a time, the
    // first one found, then laid out again.
    for (int pass = 0; pass < 200; ++pass) {
        doc = LaidOut(r, nullptr, &breaks, device, body.size());
        bool moved = false;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            const int index = b.userState();
            if (index < 0 || static_cast<size_t>(index) >= sheets.size()) continue;
            const QRectF at = doc->documentLayout()->blockBoundingRect(b);
            const int page = static_cast<int>(at.top() / body.height());
            if (!moved && (page + 1) * body.height() - at.bottom() < room) {
                breaks[static_cast<size_t>(index)] = true;
                moved = true;
            }
            sheets[static_cast<size_t>(index)] = page + 1 + before;
        }
        if (!moved) break;
    }
    doc = LaidOut(r, &sheets, &breaks, device, body.size());
    const int pages = doc->pageCount();
    const int total = pages + before;

    QPainter p(&device);
    if (r.titleSheet) {
        DrawTitleSheet(p, s, r);
        device.newPage();
    }
    for (int i = 0; i < pages; ++i) {
        if (i > 0) device.newPage();
        p.save();
        p.translate(body.topLeft() - QPointF(0, i * body.height()));
        QAbstractTextDocumentLayout::PaintContext ctx;
        // A little below the sheet's area: the last row's lower border.
        ctx.clip = QRectF(0, i * body.height(), body.width(), body.height() + 0.4 * s.mm);
        ctx.palette.setColor(QPalette::Text, Qt::black);
        doc->documentLayout()->draw(&p, ctx);
        p.restore();
        DrawFrame(p, s);
        DrawBlock(p, s, r, i == 0, i + 1 + before, total);
    }
    return total;
}

}  // namespace veltra::ui
