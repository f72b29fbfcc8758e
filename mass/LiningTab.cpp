#include "mass/LiningTab.h"

#include "app/Form1.h"

namespace veltra {

LiningTab::LiningTab(TForm1 &form, TabSheet &) : form_(form) {}

}  // namespace veltra
