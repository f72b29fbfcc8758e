#pragma once
// The text viewer for the read-me and the list of material designations.
#include "core/Form.h"

namespace veltra {

class Treadme : public Form {
public:
    explicit Treadme(Context &ctx)
        : Form(ctx, "readme", "Read ME!!! Veltra "), Memo1(add<Memo>(nullptr, "Memo1")) {
        sizeable = true;
        clientWidth = 593;
        clientHeight = 454;
        setPos(1068, 237);
        Memo1.bounds = {0, 0, clientWidth, clientHeight};
        Memo1.fillWindow = true;
        Memo1.wordWrap = true;
        Memo1.scrollBars = true;
    }
    Memo &Memo1;
};

}  // namespace veltra
