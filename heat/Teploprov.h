#pragma once
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class Tteploprov : public Form {
public:
    explicit Tteploprov(Context &ctx) : Form(ctx, "teploprov", "Теплопроводность через стенку и объемы обшивки, изоляции") {}
    void FormCreate() {}
};

}  // namespace veltra
