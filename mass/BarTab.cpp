#include "mass/BarTab.h"

#include "app/Form1.h"

namespace veltra {

BarTab::BarTab(TForm1 &form, TabSheet &) : form_(form) {}

}  // namespace veltra
