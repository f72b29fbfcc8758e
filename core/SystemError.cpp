#include <locale.h>
#include <string.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <string>

#include "core/FileSystem.h"
#include "core/Files.h"

namespace veltra {

namespace {

#ifdef _WIN32
// The C library of Windows words some errors its own way and follows the
// user's language in others: the errors the file layer reports read as they
// do on Linux, so that a message is the same on every system.
const char *CommonText(int err) {
    switch (err) {
        case EPERM:
            return "Operation not permitted";
        case ENOENT:
            return "No such file or directory";
        case EIO:
            return "Input/output error";
        case EBADF:
            return "Bad file descriptor";
        case ENOMEM:
            return "Cannot allocate memory";
        case EACCES:
            return "Permission denied";
        case EBUSY:
            return "Device or resource busy";
        case EEXIST:
            return "File exists";
        case EXDEV:
            return "Invalid cross-device link";
        case ENOTDIR:
            return "Not a directory";
        case EISDIR:
            return "Is a directory";
        case EINVAL:
            return "Invalid argument";
        case EMFILE:
            return "Too many open files";
        case EFBIG:
            return "File too large";
        case ENOSPC:
            return "No space left on device";
        case EROFS:
            return "Read-only file system";
        case ENAMETOOLONG:
            return "File name too long";
        case ENOTEMPTY:
            return "Directory not empty";
        case ELOOP:
            return "Too many levels of symbolic links";
        default:
            return nullptr;
    }
}
#endif

}  // namespace

std::string SystemErrorText(int err) {
    if (err == kErrFileInUse) return kFileInUseText;
    if (err == kErrDeviceName)
        return "Это имя устройства Windows (CON, PRN, AUX, NUL, COM1, LPT1 и подобные), "
               "а не файла";
    if (err == kErrReparsePoint)
        return "Это символическая ссылка или точка соединения, запись через неё не выполняется";
#ifdef _WIN32
    const char *common = CommonText(err);
    std::string text = common ? common : std::strerror(err);
#else
    // The system's text in the C locale: the same words whatever locale the
    // process runs in (the window toolkit switches to the user's at start-up).
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    std::string text = c != static_cast<locale_t>(0) ? strerror_l(err, c) : std::strerror(err);
#endif
    while (!text.empty() && (text.back() == ' ' || text.back() == '.')) text.pop_back();
    return text;
}

}  // namespace veltra
