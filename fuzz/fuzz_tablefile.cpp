// Table files under any bytes. The input's first byte picks the check:
//  even: the rest is the content of a table file. Loading it never crashes and
//        gives the lines of the format, decoded; saving those items either
//        succeeds and reads back as the same items, byte for byte the encoded
//        items each followed by CR LF, or (an item holding a character
//        Windows-1251 cannot write) fails with the program's error and leaves
//        the file that was there unchanged.
//  odd:  the rest is UTF-8 text, one item per "\n"; the same save rules hold.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/Errors.h"
#include "tables/TableFile.h"

namespace {

// The table format's line rules written out plainly, to check the reader
// against: the text ends at the first NUL; CR LF, CR or LF ends a line; the
// empty text after the last break is not a line.
std::vector<std::string> ReferenceLines(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\0'));
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        lines.push_back(line);
        line.clear();
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

[[noreturn]] void Fail(const char *what, const std::string &detail = {}) {
    std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
    std::abort();
}

const std::string &Dir() {
    static const std::string dir = [] {
        // In memory where there is a tmpfs: a save syncs the file to disk.
        char shm[] = "/dev/shm/veltra-fuzz-table.XXXXXX";
        char tmp[] = "/tmp/veltra-fuzz-table.XXXXXX";
        char *tmpl = mkdtemp(shm) ? shm : tmp;
        if (tmpl == tmp && !mkdtemp(tmp)) Fail("cannot create a temporary folder");
        static const std::string made = tmpl;
        std::atexit([] { std::system(("rm -rf '" + made + "'").c_str()); });
        return made + "/";
    }();
    return dir;
}

void WriteFile(const std::string &path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) Fail("cannot write the fuzz input file");
}

std::string ReadFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Saving items over a file holding "old": either a faithful save or an error
// with the old file intact.
void CheckSave(const std::vector<std::string> &items) {
    const std::string old = "old\r\n";
    WriteFile(Dir() + "saved.tbf", old);
    std::string expected;
    bool encodable = true;
    for (const auto &item : items) {
        std::string bytes;
        // An item with a line break or a NUL would not read back as one line.
        if (!veltra::Utf8ToCp1251(item, bytes) ||
            item.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) {
            encodable = false;
            break;
        }
        expected += bytes + "\r\n";
    }
    try {
        veltra::SaveTable(Dir(), "saved.tbf", items);
    } catch (const veltra::Error &e) {
        // Bytes that would read as UTF-16 or UTF-8 are refused with their reason.
        const bool ambiguous =
            std::string(e.what()).find("читалась бы как файл в кодировке") != std::string::npos;
        if (encodable && !ambiguous) Fail("a save of writable items failed", e.what());
        if (ReadFile(Dir() + "saved.tbf") != old) Fail("a failed save changed the file");
        return;
    }
    if (!encodable) Fail("a save of an item Windows-1251 cannot hold succeeded");
    if (ReadFile(Dir() + "saved.tbf") != expected)
        Fail("the saved bytes are not the items with CR LF");
    // An item holding a line break or a NUL cannot come back as one item.
    for (const auto &item : items)
        if (item.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) return;
    std::vector<std::string> back;
    try {
        back = veltra::LoadTable(Dir(), "SAVED.TBF");
    } catch (const veltra::Error &e) {
        Fail("a saved table does not load", e.what());
    }
    if (back != items) Fail("saved items do not read back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char *>(data + 1), size - 1);
    if ((data[0] & 1) == 0) {
        WriteFile(Dir() + "input.tbf", rest);
        std::vector<std::string> items;
        try {
            items = veltra::LoadTable(Dir(), "Input.TBF");
        } catch (const std::exception &e) {
            // A file in another encoding is refused with a message naming it.
            if (std::string(e.what()).find("кодировке") != std::string::npos) return 0;
            Fail("loading an existing file failed", e.what());
        }
        std::vector<std::string> expected;
        for (const auto &line : ReferenceLines(rest))
            expected.push_back(veltra::Cp1251ToUtf8(line));
        if (items != expected) Fail("loaded items are not the decoded lines");
        for (const auto &item : items)
            if (item.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
                Fail("a loaded item holds a line break or a NUL");
        CheckSave(items);
    } else {
        std::vector<std::string> items;
        size_t start = 0;
        for (;;) {
            const size_t nl = rest.find('\n', start);
            items.emplace_back(rest.substr(start, nl == std::string_view::npos ? nl : nl - start));
            if (nl == std::string_view::npos) break;
            start = nl + 1;
        }
        CheckSave(items);
    }
    return 0;
}
