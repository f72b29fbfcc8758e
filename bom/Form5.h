#pragma once
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class TForm5 : public Form {
public:
    explicit TForm5(Context &ctx) : Form(ctx, "Form5", "Ведомость материалов ") {}
    void FormCreate() {}
};

}  // namespace veltra
