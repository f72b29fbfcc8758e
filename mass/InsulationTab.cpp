#include "mass/InsulationTab.h"

#include "app/Form1.h"

namespace veltra {

InsulationTab::InsulationTab(TForm1 &form, TabSheet &) : form_(form) {}

}  // namespace veltra
