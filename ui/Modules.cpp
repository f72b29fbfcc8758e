#include "ui/Modules.h"

#include <QCoreApplication>
#include <QDir>

namespace veltra::ui {

bool LoadModule(QLibrary &lib, const char *name, QString *error) {
    if (lib.isLoaded()) return true;
    const QString dir = QCoreApplication::applicationDirPath();
    const QString file = QString::fromLatin1(name);
    for (const QString &path :
         {dir + QStringLiteral("/") + file, dir + QStringLiteral("/../lib/veltra/") + file}) {
        lib.setFileName(QDir::cleanPath(path));
        if (lib.load()) return true;
        if (error) *error = lib.errorString();
    }
    return false;
}

}  // namespace veltra::ui
