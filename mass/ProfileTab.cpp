#include "mass/ProfileTab.h"

#include "app/Form1.h"

namespace veltra {

ProfileTab::ProfileTab(TForm1 &form, TabSheet &) : form_(form) {}

}  // namespace veltra
