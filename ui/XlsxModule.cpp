#include "ui/XlsxModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace veltra::ui {

XlsxWriterFn XlsxModuleWriter() {
    // Loaded once and kept for the run (a static object, not a leak).
    static QLibrary lib;
    static XlsxWriterFn writer = [] {
        const QString dir = QCoreApplication::applicationDirPath();
        for (const QString &path : {dir + QStringLiteral("/veltra_xlsx"),
                                    dir + QStringLiteral("/../lib/veltra/veltra_xlsx")}) {
            lib.setFileName(QDir::cleanPath(path));
            if (!lib.load()) continue;
            using EntryFn = XlsxWriterFn (*)();
            if (auto entry = reinterpret_cast<EntryFn>(lib.resolve("veltra_xlsx_writer")))
                return entry();
            lib.unload();
        }
        return static_cast<XlsxWriterFn>(nullptr);
    }();
    return writer;
}

}  // namespace veltra::ui
