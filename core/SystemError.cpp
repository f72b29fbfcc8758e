#include <cstring>
#include <string>

#include "core/Files.h"

namespace veltra {

std::string SystemErrorText(int err) {
    std::string text = std::strerror(err);
    while (!text.empty() && (text.back() == ' ' || text.back() == '.')) text.pop_back();
    return text;
}

}  // namespace veltra
