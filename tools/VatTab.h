#pragma once
// The main window's tab: VAT and advance payment.
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class TForm1;

class VatTab {
public:
    VatTab(TForm1 &form, TabSheet &sheet);

private:
    TForm1 &form_;
};

}  // namespace veltra
