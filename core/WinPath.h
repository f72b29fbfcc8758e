#pragma once
// Windows only: UTF-8 paths to the wide API and back, and the errors of the
// system as error numbers, for the file layer's Windows backend and the
// user's folder.
#ifdef _WIN32
#include <windows.h>

#include <string>
#include <string_view>

namespace veltra {

std::wstring Utf16(std::string_view utf8);
std::string Utf8(std::wstring_view utf16);

// The absolute, normalised path in the form the wide API takes at any length
// ("\\?\C:\..." or "\\?\UNC\server\share\..."). Empty, with errno kErrDeviceName,
// when the path names a device (CON, NUL, COM1, ...) in any of its parts.
std::wstring WidePath(const std::string &path);

// The same path for display: "C:\...", "\\server\share\...".
std::string DisplayPath(const std::wstring &wide);

// Whether a part of a path is a device name: CON, PRN, AUX, NUL, COM1-9,
// LPT1-9, CONIN$, CONOUT$, with or without an extension, in any case.
bool IsDeviceName(std::wstring_view part);

// The error number (errno) for a Windows error code; a file held open by a
// program that shares it with nobody is kErrFileInUse.
int ErrnoOf(DWORD error);

// The modification time of a file in seconds and nanoseconds since 1970.
void FromFileTime(const FILETIME &time, int64_t &sec, int64_t &nsec);

}  // namespace veltra
#endif
