#include "ui/XlsxModule.h"

#include <QLibrary>

#include "ui/Modules.h"

namespace veltra::ui {

XlsxWriterFn XlsxModuleWriter() {
    static QLibrary lib;  // loaded once and kept for the run
    static const XlsxWriterFn writer = [] {
        using EntryFn = XlsxWriterFn (*)();
        auto entry = LoadModule(lib, "veltra_xlsx")
                         ? reinterpret_cast<EntryFn>(lib.resolve("veltra_xlsx_writer"))
                         : nullptr;
        return entry ? entry() : nullptr;
    }();
    return writer;
}

}  // namespace veltra::ui
