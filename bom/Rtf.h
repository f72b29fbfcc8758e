#pragma once
// Rich Text Format for the bill of materials report: a writer that turns the
// report's lines into a document (one paragraph per line, one font, Cyrillic
// in code page 1251 escapes, anything else as Unicode escapes).
#include <string>
#include <vector>

namespace veltra {

// The document for lines of UTF-8 text in the font fontName of pointSize
// points. The result is 7-bit ASCII. Bytes that are not valid UTF-8 are
// written as U+FFFD.
std::string RtfDocument(const std::vector<std::string> &lines, const std::string &fontName,
                        int pointSize);

}  // namespace veltra
