#include "core/Context.h"

#include "core/Errors.h"
#include "core/Form.h"

#include <new>

namespace veltra {

Form *Context::findForm(const std::string &name) const {
    for (Form *f : forms)
        if (f->name() == name) return f;
    return nullptr;
}

void Context::present(Edit &field) {
    field.selectAll();
    if (copyToClipboard) services.setClipboard(field.text());
}

void Context::showError(const std::exception &e) {
    services.errorBox(ErrorBoxText(e.what()));
}

void Context::dispatch(const Handler &h) {
    if (!h) return;
    try {
        h();
    } catch (const std::bad_alloc &) {
        // The handler's allocations are gone with its stack; the program goes on.
        services.errorBox(ErrorBoxText(kOutOfMemory));
    } catch (const std::exception &e) {
        showError(e);
    }
}

}  // namespace veltra
