#pragma once
// The frame and title blocks of a text document on A4 portrait sheets: the
// page template that the Qt renderer (preview, PDF, printer) and the RTF
// writer both fill. Every dimension lives here, in millimetres.
//
// The frame: 20 mm from the left edge of the sheet (the binding margin),
// 5 mm from the other three. The main title block (form 2, 185 x 40) closes
// the frame at the bottom of the first sheet, the short one (form 2a,
// 185 x 15) that of the following sheets. The blocks' columns and rows are
// those of the forms: the left part of both is the table of changes with
// the columns Изм., Лист, № докум., Подп., Дата (7, 10, 23, 15, 10 mm) in
// rows of 5 mm; form 2 adds the rows Разраб., Пров., Т.контр., Н.контр.,
// Утв., the document's designation (15 mm high), its name (70 mm wide), the
// columns Лит., Лист, Листов and the organisation; form 2a the designation
// and the sheet number (10 mm wide).
#include <string>
#include <vector>

#include "report/Report.h"

namespace veltra::frame {

inline constexpr double kPaperW = 210, kPaperH = 297;
inline constexpr double kLeft = 20, kRight = 5, kTop = 5, kBottom = 5;
inline constexpr double kWidth = kPaperW - kLeft - kRight;  // 185
inline constexpr double kRow = 5;                           // a row of the blocks
inline constexpr double kFirstBlockH = 40;                  // form 2
inline constexpr double kNextBlockH = 15;                   // form 2a
// The text's distance from the frame's lines.
inline constexpr double kTextInset = 5;

// What a cell of a title block shows.
enum class Content {
    Empty,    // left blank (signatures, changes)
    Caption,  // a printed caption: text
    Field,    // a title-block field: key
    Sheet,    // the sheet's number ("Лист"; empty on a one-sheet document)
    Sheets,   // the number of sheets ("Листов")
    Date,     // the date beside a filled surname of the row's field: key
};

// One cell of a block, in millimetres from the block's top left corner.
struct Cell {
    double x = 0, y = 0, w = 0, h = 0;
    Content content = Content::Empty;
    std::string text;    // Caption: the caption; Field, Date: the field's key
    bool large = false;  // the designation: a larger type
};

// The cells of the main block (form 2) and of the short one (form 2a). Each
// row of the block from top to bottom as cells left to right; a cell that
// continues the one above it (a merged cell) is not listed again, its place
// is covered by the taller cell.
const std::vector<Cell> &FirstBlock();
const std::vector<Cell> &NextBlock();

// What a cell shows on sheet `sheet` (from 1) of `sheets`.
std::string CellText(const Cell &c, const Report &r, int sheet, int sheets);

// "ММ.ГГ" of the report's date ("2026-01-15 10:30" gives "01.26").
std::string ShortDate(const std::string &when);

}  // namespace veltra::frame
