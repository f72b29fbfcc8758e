// The print module: printer choice, page setup and printing of a report. It
// is a library of its own, loaded by the report preview the first time the
// user prints, so that print support is not loaded when the program starts.
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

namespace {

// One printer for the run (the one chosen last); the page comes from the
// program's page setup each time.
QPrinter &Printer() {
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

}  // namespace

// How many printers the system has: with none, the dialogs below have nothing
// to offer (Windows shows nothing at all).
extern "C" Q_DECL_EXPORT int veltra_printer_count() {
    return static_cast<int>(QPrinterInfo::availablePrinterNames().size());
}

// The page setup dialog on layout; 1 and layout as the user set it when
// accepted.
extern "C" Q_DECL_EXPORT int veltra_page_setup(QWidget *parent, QPageLayout *layout) {
    QPrinter &printer = Printer();
    printer.setPageLayout(*layout);
    QPageSetupDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return 0;
    *layout = printer.pageLayout();
    return 1;
}

// The print dialog on the page layout in force; when accepted, paint draws
// the pages on the printer and layout is what the dialog left (a paper or
// orientation chosen there is kept for the next print and PDF).
extern "C" Q_DECL_EXPORT int veltra_print_document(QWidget *parent, QPageLayout *layout,
                                                   void (*paint)(QPagedPaintDevice *, void *),
                                                   void *data) {
    QPrinter &printer = Printer();
    printer.setPageLayout(*layout);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Печать отчета"));
    if (dialog.exec() != QDialog::Accepted) return 0;
    *layout = printer.pageLayout();
    paint(&printer, data);
    return 1;
}
