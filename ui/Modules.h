#pragma once
// The program's modules (veltra_print, veltra_instance, veltra_xlsx): loaded
// when first wanted, from beside the program (Windows, a build tree) or from
// its lib/veltra folder (a Linux install).
#include <QLibrary>
#include <QString>

namespace veltra::ui {

// Loads the module name into lib, which keeps it for the run; false with the
// last place's reason in error (when given) where it is in neither place.
bool LoadModule(QLibrary &lib, const char *name, QString *error = nullptr);

}  // namespace veltra::ui
