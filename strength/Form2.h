#pragma once
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class TForm2 : public Form {
public:
    explicit TForm2(Context &ctx) : Form(ctx, "Form2", "Расчет на прочность обечаек и коллекторв ") {}
};

}  // namespace veltra
