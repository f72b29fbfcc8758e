// The print module: printer choice, page setup and printing of a report. It
// is a library of its own, loaded by the report preview the first time the
// user prints, so that print support is not loaded when the program starts.
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

namespace {

// One printer for the run: the page set up is the one printed on.
QPrinter &Printer() {
    static QPrinter printer(QPrinter::HighResolution);
    static bool first = true;
    if (first) {
        first = false;
        printer.setPageSize(QPageSize(QPageSize::A4));
    }
    return printer;
}

}  // namespace

// How many printers the system has: with none, the dialogs below have nothing
// to offer (Windows shows nothing at all).
extern "C" Q_DECL_EXPORT int veltra_printer_count() {
    return static_cast<int>(QPrinterInfo::availablePrinterNames().size());
}

extern "C" Q_DECL_EXPORT int veltra_page_setup(QWidget *parent) {
    QPageSetupDialog dialog(&Printer(), parent);
    return dialog.exec() == QDialog::Accepted ? 1 : 0;
}

extern "C" Q_DECL_EXPORT int veltra_print_document(QTextDocument *doc, QWidget *parent) {
    QPrintDialog dialog(&Printer(), parent);
    dialog.setWindowTitle(QStringLiteral("Печать отчета"));
    if (dialog.exec() != QDialog::Accepted) return 0;
    doc->print(&Printer());
    return 1;
}
