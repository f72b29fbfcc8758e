#include "core/Errors.h"

namespace veltra {

std::string ErrorBoxText(const std::string &message) {
    if (message.empty()) return message;
    // Control characters, the blank and !"#$%&'()*+,-. end a sentence already.
    const auto last = static_cast<unsigned char>(message.back());
    if (last <= '.') return message;
    return message + ".";
}

}  // namespace veltra
