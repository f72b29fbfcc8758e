#include "report/PageSetup.h"

#include <sstream>

#include "core/Files.h"
#include "core/NumText.h"

namespace veltra {

namespace {

bool Number(const std::string &text, double &out) {
    Extended v;
    if (!TryStrToFloat(text, '.', v)) return false;
    out = static_cast<double>(v);
    return out == out;  // not NaN
}

std::string Mm(double v) { return FloatToStr(v, '.'); }

// A paper a printer could hold, with room for text inside its margins.
bool Sensible(const PageSetup &s) {
    auto in = [](double v, double lo, double hi) { return v >= lo && v <= hi; };
    if (!in(s.paperWidth, 50, 2000) || !in(s.paperHeight, 50, 2000)) return false;
    for (double m : {s.left, s.top, s.right, s.bottom})
        if (!in(m, 0, 500)) return false;
    const double w = s.landscape ? s.paperHeight : s.paperWidth;
    const double h = s.landscape ? s.paperWidth : s.paperHeight;
    return w - s.left - s.right >= 30 && h - s.top - s.bottom >= 30;
}

}  // namespace

std::string PageSetupFile(const std::string &dir) { return dir + "page-setup.txt"; }

PageSetup LoadPageSetup(const std::string &path) {
    PageSetup s;
    std::string text;
    try {
        text = ReadRegularFile(path, 4096);
    } catch (const std::exception &) {
        return s;
    }
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        std::istringstream words(value);
        std::string a, b, c, d;
        words >> a >> b >> c >> d;
        if (key == "paper") {
            if (!Number(a, s.paperWidth) || !Number(b, s.paperHeight)) return PageSetup{};
            s.paperName = c;
        } else if (key == "orientation") {
            s.landscape = a == "landscape";
        } else if (key == "margins") {
            if (!Number(a, s.left) || !Number(b, s.top) || !Number(c, s.right) ||
                !Number(d, s.bottom))
                return PageSetup{};
        }
    }
    return Sensible(s) ? s : PageSetup{};
}

void SavePageSetup(const std::string &path, const PageSetup &s) {
    std::string name = s.paperName;
    for (char &ch : name)
        if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') ch = '_';
    WriteFileAtomic(path, "paper=" + Mm(s.paperWidth) + " " + Mm(s.paperHeight) + " " + name +
                              "\norientation=" + (s.landscape ? "landscape" : "portrait") +
                              "\nmargins=" + Mm(s.left) + " " + Mm(s.top) + " " + Mm(s.right) +
                              " " + Mm(s.bottom) + "\n");
}

}  // namespace veltra
