#pragma once
// Rich Text Format for the bill of materials report: a writer that turns the
// report's lines into a document (one paragraph per line, one font, Cyrillic
// in code page 1251 escapes, anything else as Unicode escapes), a small
// reader that gives the lines back.
#include <string>
#include <string_view>
#include <vector>

namespace veltra {

// The document for lines of UTF-8 text in the font fontName of pointSize
// points. The result is 7-bit ASCII. Bytes that are not valid UTF-8 are
// written as U+FFFD.
std::string RtfDocument(const std::vector<std::string> &lines, const std::string &fontName,
                        int pointSize);

// The paragraphs of a document as lines of UTF-8 text: \par ends a line,
// \line and \tab give a line feed and a tab inside it, \'xx is read in code
// page 1251 and \uN with its fallback skipped; font, colour, style and
// information groups and unknown control words are left out.
std::vector<std::string> RtfPlainLines(std::string_view rtf);

}  // namespace veltra
