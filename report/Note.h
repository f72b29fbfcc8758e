#pragma once
// The calculation note: several calculations gathered into one document with
// the frame and title block of a text document, numbered sections and
// formulas, a contents list, a conclusion per calculation that gives a
// verdict and a closing summary of them.
//
// A section keeps its window's inputs as a calculation file holds them; the
// document is always built from reports recomputed from those inputs (the
// program does that through the windows), never from texts kept earlier.
//
// The note file, UTF-8, lines ended by LF (CR LF and CR are read too):
//
//     Veltra note 1
//     title-sheet false
//     field designation "ЦКБ.123.456 РР"
//     ...                                   (every title-block field)
//     section "Обечайка барабана"
//     thickness "40"
//     limit ""
//     window Form2                          (the calculation file's lines)
//     separator ","
//     RadioGroup2 = 0
//     ...
//     end section
//     end note
//
// Reading checks the whole file before anything is taken: a file with any
// fault, or one cut short (no "end note"), is refused with its line named.
#include <functional>
#include <string>
#include <vector>

#include "report/Report.h"

namespace veltra {

inline constexpr const char *kNoteMagic = "Veltra note";
inline constexpr int kNoteVersion = 1;
inline constexpr const char *kNoteExtension = "vnote";
inline constexpr const char *kNoteFilter =
    "Расчетная записка Veltra (*.vnote)|*.vnote|Все файлы (*.*)|*.*";
inline constexpr size_t kNoteMaxBytes = 8 * 1024 * 1024;
inline constexpr size_t kNoteMaxSections = 200;
inline constexpr size_t kNoteMaxText = 400;  // bytes of a title or a field

struct NoteSection {
    std::string window;     // the window's name ("Form2")
    std::string title;      // as the user typed it
    std::string inputs;     // the calculation file's lines from "window ..." on
    std::string thickness;  // wall strength: the accepted wall thickness, mm
    std::string limit;      // heat loss: the surface temperature limit, °C
    bool operator==(const NoteSection &) const = default;
};

struct Note {
    TitleBlock fields;
    bool titleSheet = false;
    std::vector<NoteSection> sections;
    bool operator==(const Note &) const = default;
};

// The note as its file holds it. Throws Error when the note is past the
// limits (sections, text lengths, size).
std::string NoteFileText(const Note &note);

// Reads a note file; `name` is the name the messages use. `check` is given
// each section's lines as a calculation file of their own, laid out so that
// its line numbers are those of the note file, and throws CalcError when
// they do not fit their window. Throws CalcError.
using NoteSectionCheck = std::function<void(const std::string &calcFile)>;
Note ParseNote(const std::string &bytes, const std::string &name, const NoteSectionCheck &check);

// One section recomputed: its window's report, or why its inputs could not
// be put into the window.
struct NoteSectionReport {
    Report report;
    std::string fault;
};

// The conclusion a section's calculation gives, or "" when its window gives
// none. `separator` reads the accepted thickness and the limit.
std::string NoteVerdict(const NoteSection &section, const NoteSectionReport &result,
                        char separator);

// The whole document: the contents with the sections' headings, each section
// numbered with its formulas numbered within it and its conclusion, then the
// closing summary of the conclusions. Framed, with the title block fields.
Report NoteDocument(const Note &note, const std::vector<NoteSectionReport> &sections,
                    char separator);

}  // namespace veltra
