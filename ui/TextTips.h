#pragma once
// Whole texts of results cut by their field or cell, shown as tooltips.
#include <QString>

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace veltra::ui {

// The text of a field when the field cuts it; empty when it fits. Fields the
// user types in count too: the unit conversion writes results into them.
QString CutFieldTip(const QLineEdit &field);
// The text of a grid cell when its column cuts it; empty when it fits.
QString CutCellTip(const QTableWidget &grid, int row, int col);
// Lets the list of a drop-down open wide enough for its longest entry.
void FitPopupWidth(QComboBox &box);

}  // namespace veltra::ui
