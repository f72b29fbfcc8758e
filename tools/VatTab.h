#pragma once
// The main window's tab "НДС": the gross price with VAT, and its split into an
// advance payment (a percentage of the gross price or a typed sum) and the
// remainder, with the VAT contained in each part.
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class VatTab {
public:
    VatTab(Form &form, TabSheet &sheet);

    Edit &Edit73;             // VAT rate, %
    Edit &Edit74;             // net price
    Edit &Edit75;             // gross price
    Edit &Edit76;             // VAT in the gross price
    RadioGroup &RadioGroup7;  // advance as a percentage (0) or a sum (1)
    ComboBox &ComboBox35;     // advance percentage
    Edit &Edit78;             // advance sum
    Edit &Edit79;             // VAT in the advance
    Edit &Edit77;             // remainder
    Edit &Edit80;             // VAT in the remainder

    void Action16Execute();

private:
    Context &ctx_;
};

}  // namespace veltra
