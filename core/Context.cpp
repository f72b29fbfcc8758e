/*
 * Gives the windows of a run their shared services: finding a window, rewriting number texts when
 * the separator changes, and running handlers so that their errors are shown. dispatch reports
 * what a handler throws through services, and the error box there looks at typing_ to choose
 * between a desktop box and a notice.
 */
#include "core/Context.h"

#include <new>

#include "core/Errors.h"
#include "core/Form.h"

namespace veltra {

Form *Context::findForm(const std::string &name) const {
    for (Form *f : forms)
        if (f->name() == name) return f;
    return nullptr;
}

std::vector<std::string> Context::local(std::vector<std::string> items) const {
    for (std::string &item : items) item = local(item);
    return items;
}

void Context::setSeparator(char to) {
    const char from = separator;
    // Set before the rewrite, so views notified during it already see the new separator.
    separator = to;
    rewriteNumbers(from, to);
}

void Context::rewriteNumbers(char from, char to) {
    if (from == to) return;
    for (Form *f : forms)
        for (Control *c : f->controls())
            if (!c->fileText) c->changeSeparator(from, to);
}

void Context::present(Edit &field) {
    field.selectAll();
    if (copyToClipboard) services.setClipboard(field.text());
}

void Context::showError(const std::exception &e) { services.errorBox(ErrorBoxText(e.what())); }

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

void Context::typed(Control &field, const Handler &change) {
    if (typing_) {
        change();
        return;
    }
    typing_ = &field;
    raised_.clear();
    // Clears typing_ even when change throws; otherwise later messages would still be taken for
    // part of this change.
    struct Reset {
        Context &c;
        ~Reset() { c.typing_ = nullptr; }
    } reset{*this};
    change();
    // Ended before the notice is handed over, so a message raised during setNotice goes to the
    // desktop.
    typing_ = nullptr;
    std::vector<Notice> raised;
    raised.swap(raised_);
    field.form().setNotice(&field, std::move(raised));
}

void Context::Messages::show(const Notice &n) {
    ctx_.raised_.push_back(n);
    desktop_.notice(n);
}

void Context::Messages::errorBox(const std::string &text) {
    if (ctx_.typing_)
        show({MsgKind::Error, text});
    else
        desktop_.errorBox(text);
}

void Context::Messages::message(MsgKind kind, const std::string &text) {
    if (ctx_.typing_)
        show({kind, text});
    else
        desktop_.message(kind, text);
}

}  // namespace veltra
