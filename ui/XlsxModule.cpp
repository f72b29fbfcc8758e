#include "ui/XlsxModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace veltra::ui {

XlsxWriterFn XlsxModuleWriter() {
    static XlsxWriterFn writer = [] {
        const QString dir = QCoreApplication::applicationDirPath();
        for (const QString &path : {dir + QStringLiteral("/veltra_xlsx"),
                                    dir + QStringLiteral("/../lib/veltra/veltra_xlsx")}) {
            auto *lib = new QLibrary(QDir::cleanPath(path));
            if (lib->load()) {
                using EntryFn = XlsxWriterFn (*)();
                if (auto entry = reinterpret_cast<EntryFn>(lib->resolve("veltra_xlsx_writer")))
                    return entry();  // the module stays loaded for the run
            }
            delete lib;
        }
        return static_cast<XlsxWriterFn>(nullptr);
    }();
    return writer;
}

}  // namespace veltra::ui
