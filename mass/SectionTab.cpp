#include "mass/SectionTab.h"

#include "app/Form1.h"

namespace veltra {

SectionTab::SectionTab(TForm1 &form, TabSheet &) : form_(form) {}

}  // namespace veltra
