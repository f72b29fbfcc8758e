#pragma once
// Calculation reports on the desktop: the report document rendered by Qt (a
// QTextDocument), written as PDF, shown in a preview window with the header
// fields to edit, and printed through the print module, which is loaded only
// when the user first prints.
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "report/PageSetup.h"
#include "report/Report.h"

class QPageLayout;
class QPagedPaintDevice;
class QTextDocument;

namespace veltra::ui {

// The report as a text document: A4 pages, the font the program embeds, the
// tables' header rows repeated on every page. `sheets`, when given, holds the
// sheet of each block of the report, for the contents' sheet numbers; each
// heading's text block carries the index of its report block as its user
// state. `breaks`, when given, marks the blocks that start a new sheet.
std::unique_ptr<QTextDocument> ReportDocument(const Report &r,
                                              const std::vector<int> *sheets = nullptr,
                                              const std::vector<bool> *breaks = nullptr);

// The page setup as the toolkit's page layout, and back.
QPageLayout PageLayoutOf(const PageSetup &setup);
PageSetup PageSetupOf(const QPageLayout &layout);

// Draws the document on the pages of the device within the margins of its
// page layout and no others (the toolkit's own printing adds 2 cm to a
// document not laid out in pages), the page number at the foot of each.
void PaintDocument(const QTextDocument &doc, QPagedPaintDevice &device);

// The report as PDF (fonts embedded, text selectable) on the page set up.
// Needs a QGuiApplication; throws veltra::Error when the writer fails.
std::string ReportPdf(const Report &r, const PageSetup &setup = PageSetup{});

// The program's desk: opens the preview window of a report, and keeps the
// page setup that printing and PDF share (read from the working directory
// when the first report opens, saved there when the user changes it).
class QtReportDesk : public ReportDesk {
public:
    void open(Form &window, Reportable &source) override;
    std::string pdf(const Report &r) override { return ReportPdf(r, setup_); }
    const PageSetup &pageSetup() const { return setup_; }
    // The user's new setup, kept for this run and the next; a failure to
    // keep it is shown as a warning of the window's program.
    void setPageSetup(Form &window, const PageSetup &setup);

private:
    PageSetup setup_;
    bool loaded_ = false;
};

}  // namespace veltra::ui
