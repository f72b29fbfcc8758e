#pragma once
// The calculation note window: the sections the calculation windows added
// ("Добавить в записку"), their titles and fields, the title block, the note
// file and the note's report (the document, always recomputed from the
// sections' inputs through the windows' own models).
//
// The sections are recomputed in a second, unseen set of windows made for
// the purpose, so that building the document never touches what the user has
// in the windows on screen.
#include <memory>
#include <string>
#include <vector>

#include "core/Form.h"
#include "report/Note.h"
#include "report/Report.h"

namespace veltra {

class App;
class CalcWindow;

class TNote : public Form, public Reportable {
public:
    explicit TNote(App &app);
    ~TNote() override;

    Label &Label1;
    ComboBox &ComboBox1;  // the sections, "N. title"
    Button &UpButton, &DownButton;
    Label &Label2;
    Edit &SectionTitle;
    Button &RemoveButton;
    Label &Label3;
    Edit &Thickness;     // accepted wall thickness, mm (wall strength sections)
    Button &ShowButton;  // "Открыть в окне"
    Label &Label4;
    Edit &Limit;           // surface temperature limit, °C (heat loss sections)
    Button &UpdateButton;  // "Обновить раздел"
    Container &GroupBox1;  // the title block
    std::vector<Label *> fieldLabels;
    std::vector<Edit *> fields;  // in the order of TitleBlock::Keys(): FieldObject, ...
    CheckBox &TitleSheet;
    Button &OpenButton, &SaveButton, &ReportButton;

    // The window's command "Добавить в записку" of each calculation window:
    // its context menu item and the button beside "Отчет...".
    void addCommands(CalcWindow &w);
    // Adds the window's current inputs as a new last section.
    void addSection(CalcWindow &w);

    const Note &note() const { return note_; }
    // Replaces the whole note (an opened file, the session).
    void setNote(Note note);

    // The note file: throws CalcError.
    Note readFile(const std::string &path, const std::string &name) const;
    void saveFile(const std::string &path);
    void openFile(const std::string &path);

    // Kept in the session folder at exit, brought back at start.
    std::string sessionPath() const;
    void keep();
    void restore();

    // The sections recomputed, each through its window's model.
    std::vector<NoteSectionReport> recompute() const;

    Report report() const override;
    Control &reportCommand() override { return ReportButton; }
    // The fields edited in the preview: into the window's fields, remembered.
    bool takeTitleBlock(const TitleBlock &fields) override;

    static constexpr const char *kSessionFile = "note.vnote";

private:
    void showList(int select);
    void selected();
    void move(int by);
    void remove();
    void showInWindow();
    void update();
    void fieldEdited(size_t i);
    void save();
    void open();
    int current() const { return ComboBox1.itemIndex(); }
    // The checker of a section's lines against the windows of `app`.
    NoteSectionCheck checker(App &app) const;

    App &app_;
    Note note_;
    bool filling_ = false;
    bool keepBlocked_ = false;  // a damaged note that could not be set aside stays
    struct Scratch;
    mutable std::unique_ptr<Scratch> scratch_;
};

}  // namespace veltra
