#pragma once
// A small helper for the usual window rows: a label on the left, its control
// on the right, rows one under another.
#include <string>

#include "core/Form.h"

namespace veltra {

class RowLayout {
public:
    // Rows start at y = top inside parent; labels are labelWidth wide, the
    // controls controlWidth wide.
    RowLayout(Form &form, Control &parent, int top, int labelWidth, int controlWidth,
              int rowHeight = 23, int left = 6)
        : form_(form),
          parent_(parent),
          y_(top),
          labelWidth_(labelWidth),
          controlWidth_(controlWidth),
          rowHeight_(rowHeight),
          left_(left) {}

    // Places control on the next row with a new label (named labelName).
    Label &row(Control &control, const std::string &caption, const std::string &labelName) {
        Label &l = form_.add<Label>(&parent_, labelName);
        l.setCaption(caption);
        l.bounds = {left_, y_ + 3, labelWidth_ - 2, 15};
        control.bounds = {left_ + labelWidth_, y_, controlWidth_, 21};
        y_ += rowHeight_;
        return l;
    }
    // Places control on the next row across the whole width (no label).
    void full(Control &control, int height = 21) {
        control.bounds = {left_, y_, labelWidth_ + controlWidth_, height};
        y_ += height + (rowHeight_ - 21);
    }
    void skip(int pixels) { y_ += pixels; }
    int y() const { return y_; }

private:
    Form &form_;
    Control &parent_;
    int y_, labelWidth_, controlWidth_, rowHeight_, left_;
};

}  // namespace veltra
