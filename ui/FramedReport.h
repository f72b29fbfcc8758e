#pragma once
// A report on the sheets of a text document: each A4 sheet with its frame,
// the main title block on the first sheet and the short one on the others
// (report/Frame.h has every dimension), the sheet numbers filled in, the
// contents with the sheets of the sections, an optional title sheet first.
#include <QPageLayout>

#include "report/Report.h"

class QPagedPaintDevice;

namespace veltra::ui {

// A4 portrait without margins: the frame draws its own.
QPageLayout FramedPageLayout();

// Draws the report on the device's pages (laid out by FramedPageLayout).
// Returns the number of sheets.
int PaintFramed(const Report &r, QPagedPaintDevice &device);

}  // namespace veltra::ui
