#include "core/SpokenName.h"

#include <algorithm>
#include <vector>

namespace veltra {

namespace {

std::string Trimmed(const std::string &s) {
    const char *blank = " \t\r\n";
    const size_t a = s.find_first_not_of(blank);
    if (a == std::string::npos) return std::string();
    const size_t b = s.find_last_not_of(blank);
    std::string out = s.substr(a, b - a + 1);
    // Runs of blanks read as one.
    std::string single;
    for (char ch : out)
        if (!(ch == ' ' && !single.empty() && single.back() == ' ')) single += ch;
    return single;
}

// Whether two spans [a, a + la) and [b, b + lb) overlap.
bool Overlap(int a, int la, int b, int lb) { return a < b + lb && b < a + la; }

bool IsInput(const Control &c) {
    const Kind k = c.kind();
    return k == Kind::Edit || k == Kind::ComboBox || k == Kind::Grid || k == Kind::Memo ||
           k == Kind::RichEdit;
}

// The parts of a caption that stand over several fields, apart by runs of
// blanks ("Длина , мм      Ширина,  мм       Высота, мм").
std::vector<std::string> Parts(const std::string &caption) {
    std::vector<std::string> parts;
    size_t at = 0;
    while (at < caption.size()) {
        size_t gap = caption.find("  ", at);
        if (gap == std::string::npos) gap = caption.size();
        const std::string part = Trimmed(caption.substr(at, gap - at));
        if (!part.empty()) parts.push_back(part);
        at = caption.find_first_not_of(' ', gap);
        if (at == std::string::npos) break;
    }
    return parts;
}

// The caption of a label above c: its own part where the label stands over
// a row of fields with one part for each.
std::string AboveCaption(const Control &label, const Control &c) {
    std::vector<const Control *> row;
    for (const Control *s : c.parent()->children())
        if (IsInput(*s) &&
            Overlap(s->bounds.y, std::max(s->bounds.h, 1), c.bounds.y, std::max(c.bounds.h, 1)) &&
            Overlap(s->bounds.x, s->bounds.w, label.bounds.x, label.bounds.w))
            row.push_back(s);
    const std::vector<std::string> parts = Parts(label.caption());
    if (row.size() > 1 && parts.size() == row.size()) {
        std::stable_sort(row.begin(), row.end(), [](const Control *a, const Control *b) {
            return a->bounds.x < b->bounds.x;
        });
        for (size_t i = 0; i < row.size(); ++i)
            if (row[i] == &c) return parts[i];
    }
    return Trimmed(label.caption());
}

}  // namespace

std::string SpokenName(const Control &c) {
    if (!c.accessibleName.empty()) return c.accessibleName;
    // A field with a label of its own.
    if (const auto *e = dynamic_cast<const Edit *>(&c); e && !Trimmed(e->labelCaption).empty())
        return Trimmed(e->labelCaption);
    const Control *parent = c.parent();
    const Rect &r = c.bounds;
    const Control *left = nullptr, *above = nullptr, *unit = nullptr, *across = nullptr;
    if (parent) {
        for (const Control *l : parent->children()) {
            if (l->kind() != Kind::Label || Trimmed(l->caption()).empty()) continue;
            const Rect &b = l->bounds;
            const bool sameRow = Overlap(b.y, std::max(b.h, 1), r.y, std::max(r.h, 1));
            if (sameRow && b.x + b.w <= r.x + 6) {
                if (!left || b.x > left->bounds.x) left = l;
            } else if (sameRow && b.x >= r.x + r.w - 6 && b.x - (r.x + r.w) <= 40) {
                if (!unit || b.x < unit->bounds.x) unit = l;
            } else if (sameRow && b.x < r.x) {
                // A row's caption with the field over its blanks
                // ("Давление      P      МПа").
                across = l;
            } else if (b.y + b.h <= r.y + 4 && r.y - (b.y + b.h) <= 20 &&
                       Overlap(b.x, b.w, r.x, r.w)) {
                if (!above || b.y > above->bounds.y) above = l;
            }
        }
    }
    std::string name;
    if (left)
        name = Trimmed(left->caption());
    else if (across)
        name = Trimmed(across->caption());
    else if (above)
        name = AboveCaption(*above, c);
    if (!name.empty() && unit) {
        const std::string u = Trimmed(unit->caption());
        if (u.size() <= 16) name += ", " + u;
    }
    if (name.empty()) name = Trimmed(c.hint());
    return name;
}

}  // namespace veltra
