#pragma once
// A small Rich Text Format reader for the tests and the fuzz target: it gives
// back the lines of a report written by RtfDocument (report/Rtf.h).
#include <string>
#include <string_view>
#include <vector>

namespace veltra {

// The paragraphs of a document as lines of UTF-8 text: \par ends a line, a
// table row is one line with its cells (\cell) joined by " | " (\row),
// \line and \tab give a line feed and a tab inside it, \'xx is read in code
// page 1251 and \uN with its fallback skipped; font, colour, style and
// information groups and unknown control words are left out.
std::vector<std::string> RtfPlainLines(std::string_view rtf);

// The same lines of one destination's groups only, e.g. "footerf" (the first
// page's footer) or "footer" (the other pages').
std::vector<std::string> RtfDestinationLines(std::string_view rtf, std::string_view destination);

}  // namespace veltra
