#pragma once
// Calculation reports on the desktop: the report document rendered by Qt (a
// QTextDocument), written as PDF, shown in a preview window with the header
// fields to edit, and printed through the print module, which is loaded only
// when the user first prints.
#include <QString>
#include <memory>
#include <string>

#include "report/Report.h"

class QTextDocument;

namespace veltra::ui {

// The report as a text document: A4 pages, the font the program embeds, the
// tables' header rows repeated on every page.
std::unique_ptr<QTextDocument> ReportDocument(const Report &r);

// The report as PDF (A4, fonts embedded, text selectable). Needs a
// QGuiApplication; throws veltra::Error when the writer fails.
std::string ReportPdf(const Report &r);

// The program's desk: opens the preview window of a report.
class QtReportDesk : public ReportDesk {
public:
    void open(Form &window, Reportable &source) override;
    std::string pdf(const Report &r) override { return ReportPdf(r); }
};

}  // namespace veltra::ui
