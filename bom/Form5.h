#pragma once
// The bill of materials window: part and blank masses summed per material,
// a text report built from the list and saved as Rich Text Format, and the
// designation lists per kind of rolled product.
#include "core/Context.h"
#include "core/Files.h"
#include "core/Form.h"
#include "report/Declaration.h"
#include "report/Report.h"
#include "report/Spreadsheet.h"

namespace veltra {

class TForm5 : public Form, public Reportable, public Declared {
public:
    explicit TForm5(Context &ctx);

    Container &GroupBox1;
    ComboBox &ComboBox1;  // kind of rolled product
    Label &Label1;
    ComboBox &ComboBox2;  // material designation
    Label &Label2;
    Label &Label3;
    Edit &Edit1;  // mass of one part, kg
    Edit &Edit2;  // mass of one blank, kg
    Edit &Edit3;  // quantity
    Button &Button1;
    Button &Button2;
    Memo &RichEdit1;    // the report
    Grid &StringGrid1;  // material, part mass, blank mass
    Container &Panel1;
    Edit &Edit4;           // total part mass
    Edit &Edit5;           // total blank mass
    Button &ReportButton;  // "Отчет..." (Ctrl+P)
    Button &XlsxButton;    // "Сохранить XLSX"
    Button &CsvButton;     // "Сохранить CSV"

    PopupMenu &PopupMenu1;                        // the list's menu
    MenuItem &N1, &N10, &N5, &N9, &N4, &N7, &N6;  // N5 and N7 are separators
    PopupMenu &PopupMenu2;                        // the report's menu
    MenuItem &N2, &N11, &N3, &N12, &N8;           // N11 and N12 are separators

    // Handlers.
    void FormCreate();
    void Action1Execute();  // load the designations of the chosen kind
    void Button1Click();    // add a line
    void Button2Click();    // add the designation to the kind's list file
    void N1Click();         // append the report
    void Action2Execute();  // take the current row's designation
    void Action3Execute();  // clear the current row
    void N4Click();         // clear all rows
    void N2Click();         // save the report
    void N3Click();         // empty the report
    void N6Click();
    void N8Click();
    void ReportButtonClick();

    Report report() const override;
    Control &reportCommand() override { return ReportButton; }
    // The totals of the list's mass columns.
    void showTotals();
    // The list for a spreadsheet: the rows the report lists, the masses as
    // numbers, the totals row when the totals belong to the list.
    Spreadsheet spreadsheet() const;
    // Saves it as XLSX or CSV by the file's extension; a failure is shown as
    // an error message. Returns whether saved.
    bool saveSpreadsheet(const std::string &path);

    static constexpr int kRows = 500;  // header row and 499 material rows
    static constexpr int kKinds = 6;
    // The designation list file of kind i, or nullptr.
    static const char *KindFile(int kind);

    Declaration declaration() const override;
    // The list rows that have a part mass, in order.
    std::vector<int> listedRows() const;

private:
    // The list as the declaration reads it when the totals were last
    // computed: the totals belong to the list while it is unchanged.
    std::vector<std::string> totalsOf_;
    bool totalled_ = false;
    // The kind whose list ComboBox2 holds (-1: none loaded yet).
    int loadedKind_ = -1;
    // What the load of that kind's file saw, for the check before a save.
    FileStamp loaded_;
    // The value of a mass cell (column 1 or 2) as StrToFloat reads it; the
    // last conversion of each cell is kept and reused while its text and the
    // decimal separator stay the same.
    Extended massValue(int row, int col);
    struct Converted {
        std::string text;
        char separator = 0;
        Extended value = 0;
    };
    std::vector<Converted> converted_;
};

}  // namespace veltra
