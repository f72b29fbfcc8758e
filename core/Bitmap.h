#pragma once
// Checks the header of a Windows bitmap file without a window toolkit, so that
// the program and its runner accept and refuse the same pictures.
#include <cstdint>
#include <string>

namespace veltra {

// Pictures larger than this are refused: the hole-layout pictures are a few
// hundred pixels across.
inline constexpr int32_t kBitmapMaxSide = 8192;
inline constexpr int64_t kBitmapMaxPixels = 16 * 1024 * 1024;

// True when the bytes read from the start of a bitmap file (at least the
// whole headers) describe a picture that can be drawn: "BM", a known header
// size, a positive width and a non-zero height within the limits above, one
// plane, a bit depth of 1, 4, 8, 16, 24 or 32 with a compression that fits it,
// a palette within its bounds, and pixel data that lies wholly inside a file
// of fileSize bytes.
bool BitmapHeaderValid(const std::string &head, uint64_t fileSize);

}  // namespace veltra
