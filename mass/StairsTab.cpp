#include "mass/StairsTab.h"

#include "app/Form1.h"

namespace veltra {

StairsTab::StairsTab(TForm1 &form, TabSheet &) : form_(form) {}

}  // namespace veltra
