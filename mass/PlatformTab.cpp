#include "mass/PlatformTab.h"

#include "app/Form1.h"

namespace veltra {

PlatformTab::PlatformTab(TForm1 &form, TabSheet &) : form_(form) {}

}  // namespace veltra
