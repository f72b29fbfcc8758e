#pragma once
// Rich Text Format: the bill of materials' text report as a document (one
// paragraph per line, one font), and the escaping every RTF the program
// writes shares (Cyrillic in code page 1251 escapes, anything else as Unicode
// escapes).
#include <string>
#include <string_view>
#include <vector>

namespace veltra {

// Appends UTF-8 text with every character a reader could take for markup
// escaped; a tab becomes \tab, a line feed \line. Bytes that are not valid
// UTF-8 are written as U+FFFD.
void AppendRtfText(std::string &out, std::string_view text);

// The document for lines of UTF-8 text in the font fontName of pointSize
// points. The result is 7-bit ASCII.
std::string RtfDocument(const std::vector<std::string> &lines, const std::string &fontName,
                        int pointSize);

}  // namespace veltra
