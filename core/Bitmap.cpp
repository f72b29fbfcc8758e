/*
 * Decides from the leading bytes of a bitmap and the file's total length whether the picture can
 * be drawn. The little-endian readers index without a bounds check, so the function first makes
 * sure both headers are in memory, then tests dimensions, depth against compression, palette and
 * the extent of the pixel data, each step relying on the ones before it.
 */
#include "core/Bitmap.h"

namespace veltra {

namespace {

// The cast through uint8_t keeps a byte of 0x80 or more from being sign-extended. Bytes 34 12 give
// 0x1234.
uint32_t U16(const std::string &b, size_t at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1]))
                                             << 8;
}
uint32_t U32(const std::string &b, size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }
int32_t I32(const std::string &b, size_t at) { return static_cast<int32_t>(U32(b, at)); }

constexpr size_t kFileHeader = 14;

}  // namespace

bool BitmapHeaderValid(const std::string &head, uint64_t fileSize) {
    if (head.size() < kFileHeader + 4 || head[0] != 'B' || head[1] != 'M') return false;
    const uint64_t offBits = U32(head, 10);
    const uint32_t infoSize = U32(head, kFileHeader);
    if (infoSize != 12 && infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 108 &&
        infoSize != 124)
        return false;
    if (head.size() < kFileHeader + infoSize) return false;

    int64_t width, height;
    uint32_t planes, bits, compression = 0, colorsUsed = 0;
    if (infoSize == 12) {  // the old OS/2 header: 16-bit sizes
        width = U16(head, 18);
        height = static_cast<int16_t>(U16(head, 20));
        planes = U16(head, 22);
        bits = U16(head, 24);
    } else {
        width = I32(head, 18);
        height = I32(head, 22);
        planes = U16(head, 26);
        bits = U16(head, 28);
        compression = U32(head, 30);
        colorsUsed = U32(head, 46);
    }
    // A negative height marks rows stored top-down. In 64 bits even the lowest 32-bit height can
    // be negated without overflow.
    const int64_t rows = height < 0 ? -height : height;
    if (width <= 0 || rows == 0 || width > kBitmapMaxSide || rows > kBitmapMaxSide ||
        width * rows > kBitmapMaxPixels || planes != 1)
        return false;

    switch (bits) {
        case 1:
        case 24:
            if (compression != 0) return false;
            break;
        case 4:
            if (compression != 0 && compression != 2) return false;
            break;
        case 8:
            if (compression != 0 && compression != 1) return false;
            break;
        case 16:
        case 32:
            if (compression != 0 && compression != 3) return false;
            break;
        default:
            return false;
    }
    // Run-length pictures are stored top-down only as bottom-up images.
    if ((compression == 1 || compression == 2) && height < 0) return false;
    // With 4 bits, up to 16 colours pass. A count of 0 passes too, and the 12-byte header leaves
    // it at 0.
    if (bits <= 8 && colorsUsed > (1u << bits)) return false;

    // At least one palette entry of a paletted picture lies between the
    // headers and the pixels.
    const uint64_t entry = infoSize == 12 ? 3 : 4;
    if (offBits < kFileHeader + infoSize + (bits <= 8 ? entry : 0) || offBits > fileSize)
        return false;

    // Uncompressed pixel rows, each padded to four bytes, must all be there.
    if (compression == 0 || compression == 3) {
        // Width 3 at 24 bits is 72 bits: (72 + 31) / 32 * 4 = 12 bytes per row. The subtraction
        // below cannot wrap, because offBits > fileSize was refused above.
        const uint64_t stride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
        if (stride * static_cast<uint64_t>(rows) > fileSize - offBits) return false;
    } else if (offBits == fileSize) {
        return false;  // no run-length data at all
    }
    return true;
}

}  // namespace veltra
