#pragma once
// The page reports are printed and saved as PDF on: paper, orientation and
// margins, one for printing and PDF alike, kept in the working directory
// between runs.
#include <string>

namespace veltra {

struct PageSetup {
    // The paper as it stands in portrait, in millimetres; its name as the
    // page setup dialog gave it ("A4"), for nothing but reading the file.
    double paperWidth = 210, paperHeight = 297;
    std::string paperName = "A4";
    bool landscape = false;
    // Margins in millimetres, as they come out on paper.
    double left = 20, top = 20, right = 20, bottom = 20;
    bool operator==(const PageSetup &) const = default;
};

// "page-setup.txt" in the directory dir (with its trailing separator).
std::string PageSetupFile(const std::string &dir);
// The setup kept in path; the default (A4 portrait, 20 mm margins) when there
// is none or it does not read as a page whose margins leave room for text.
PageSetup LoadPageSetup(const std::string &path);
// Throws what the atomic writer throws.
void SavePageSetup(const std::string &path, const PageSetup &setup);

}  // namespace veltra
