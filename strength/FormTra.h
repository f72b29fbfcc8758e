#pragma once
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class TFormTra : public Form {
public:
    explicit TFormTra(Context &ctx) : Form(ctx, "FormTra", "Расчетная температура стенки барабанов и коллекторов") {}
};

}  // namespace veltra
