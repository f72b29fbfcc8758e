#include "tools/InterpolationTab.h"

#include "app/Form1.h"

namespace veltra {

InterpolationTab::InterpolationTab(TForm1 &form, TabSheet &) : form_(form) {}

}  // namespace veltra
