#include <locale.h>
#include <string.h>

#include <clocale>
#include <cstring>
#include <string>

#include "core/Files.h"

namespace veltra {

std::string SystemErrorText(int err) {
    // The system's text in the C locale: the same words whatever locale the
    // process runs in (the window toolkit switches to the user's at start-up).
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    std::string text = c != static_cast<locale_t>(0) ? strerror_l(err, c) : std::strerror(err);
    while (!text.empty() && (text.back() == ' ' || text.back() == '.')) text.pop_back();
    return text;
}

}  // namespace veltra
