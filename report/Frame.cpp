#include "report/Frame.h"

namespace veltra::frame {

namespace {

// The table of changes: the left 65 mm of both blocks, three rows (two for
// changes, the third the captions) from the top.
void Changes(std::vector<Cell> &cells) {
    static const double xs[] = {0, 7, 17, 40, 55, 65};
    static const char *captions[] = {"Изм.", "Лист", "№ докум.", "Подп.", "Дата"};
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 5; ++c)
            cells.push_back({xs[c], row * kRow, xs[c + 1] - xs[c], kRow,
                             row == 2 ? Content::Caption : Content::Empty,
                             row == 2 ? captions[c] : "", false});
}

}  // namespace

const std::vector<Cell> &FirstBlock() {
    static const std::vector<Cell> cells = [] {
        std::vector<Cell> c;
        Changes(c);
        static const char *people[][2] = {{"Разраб.", "developer"},
                                          {"Пров.", "checker"},
                                          {"Т.контр.", "tcontrol"},
                                          {"Н.контр.", "ncontrol"},
                                          {"Утв.", "approver"}};
        for (int i = 0; i < 5; ++i) {
            const double y = (3 + i) * kRow;
            c.push_back({0, y, 17, kRow, Content::Caption, people[i][0], false});
            c.push_back({17, y, 23, kRow, Content::Field, people[i][1], false});
            c.push_back({40, y, 15, kRow, Content::Empty, "", false});
            c.push_back({55, y, 10, kRow, Content::Date, people[i][1], false});
        }
        c.push_back({65, 0, 120, 15, Content::Field, "designation", true});
        c.push_back({65, 15, 70, 25, Content::Field, "title", false});
        c.push_back({135, 15, 15, kRow, Content::Caption, "Лит.", false});
        c.push_back({150, 15, 15, kRow, Content::Caption, "Лист", false});
        c.push_back({165, 15, 20, kRow, Content::Caption, "Листов", false});
        for (int i = 0; i < 3; ++i)
            c.push_back({135 + 5.0 * i, 20, 5, kRow, Content::Empty, "", false});
        c.push_back({150, 20, 15, kRow, Content::Sheet, "", false});
        c.push_back({165, 20, 20, kRow, Content::Sheets, "", false});
        c.push_back({135, 25, 50, 15, Content::Field, "organization", false});
        return c;
    }();
    return cells;
}

const std::vector<Cell> &NextBlock() {
    static const std::vector<Cell> cells = [] {
        std::vector<Cell> c;
        Changes(c);
        c.push_back({65, 0, 110, 15, Content::Field, "designation", true});
        c.push_back({175, 0, 10, 7, Content::Caption, "Лист", false});
        c.push_back({175, 7, 10, 8, Content::Sheet, "", false});
        return c;
    }();
    return cells;
}

std::string ShortDate(const std::string &when) {
    // "YYYY-MM-DD HH:MM"
    if (when.size() < 10 || when[4] != '-' || when[7] != '-') return "";
    return when.substr(5, 2) + "." + when.substr(2, 2);
}

std::string CellText(const Cell &c, const Report &r, int sheet, int sheets) {
    switch (c.content) {
        case Content::Empty:
            return "";
        case Content::Caption:
            return c.text;
        case Content::Field: {
            const std::string *f = r.titleBlock.field(c.text);
            return f ? *f : "";
        }
        case Content::Sheet:
            return sheets <= 1 ? "" : std::to_string(sheet);
        case Content::Sheets:
            return std::to_string(sheets);
        case Content::Date: {
            const std::string *f = r.titleBlock.field(c.text);
            return f && !f->empty() ? ShortDate(r.when) : "";
        }
    }
    return "";
}

}  // namespace veltra::frame
