#pragma once
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class Tsmolpro4n : public Form {
public:
    explicit Tsmolpro4n(Context &ctx) : Form(ctx, "smolpro4n", "Расчет коэффициента прочности ") {}
};

}  // namespace veltra
