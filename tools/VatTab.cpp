#include "tools/VatTab.h"

#include "app/Form1.h"

namespace veltra {

VatTab::VatTab(TForm1 &form, TabSheet &) : form_(form) {}

}  // namespace veltra
