#pragma once
// The main window's tab "Интерполяция": two-way linear interpolation in a
// cell of a reference table, from its four corner values to a point inside
// (or outside) it.
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class InterpolationTab {
public:
    InterpolationTab(Form &form, TabSheet &sheet);

    Label &Label43, &Label47;                 // column header and the line under it
    Label &Label44, &Label45, &Label46;       // row labels X1, Xi, X2
    Edit &Edit56, &Edit55, &Edit65;           // Y1, Yi, Y2
    Edit &Edit50, &Edit54, &Edit57, &Edit66;  // X1, f(X1,Y1), f(X1,Yi), f(X1,Y2)
    Edit &Edit51, &Edit59, &Edit53, &Edit61;  // Xi, f(Xi,Y1), f(Xi,Yi), f(Xi,Y2)
    Edit &Edit52, &Edit62, &Edit63, &Edit64;  // X2, f(X2,Y1), f(X2,Yi), f(X2,Y2)

    void Action13Execute();

private:
    Context &ctx_;
};

}  // namespace veltra
