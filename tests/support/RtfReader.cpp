#include "tests/support/RtfReader.h"

#include "core/Text.h"

namespace veltra {

namespace {

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Destination groups whose text is not part of the document's body.
bool SkippedDestination(std::string_view word) {
    static const char *const kWords[] = {
        "fonttbl", "colortbl",  "stylesheet",        "info",      "pict",     "header",  "footer",
        "headerl", "headerr",   "footerl",           "footerr",   "footnote", "headerf", "footerf",
        "object",  "listtable", "listoverridetable", "generator", "themedata"};
    for (const char *w : kWords)
        if (word == w) return true;
    return false;
}

class Reader {
public:
    // With a destination ("footerf", "footer"), only the text of its groups.
    explicit Reader(std::string_view rtf, std::string_view destination = {})
        : rtf_(rtf), destination_(destination) {
        state_.skip = !destination_.empty();
    }

    std::vector<std::string> run() {
        while (i_ < rtf_.size()) {
            const char c = rtf_[i_];
            if (c == '{') {
                stack_.push_back(state_);
                ++i_;
            } else if (c == '}') {
                if (!stack_.empty()) {
                    state_ = stack_.back();
                    stack_.pop_back();
                }
                ++i_;
            } else if (c == '\\') {
                control();
            } else if (c == '\r' || c == '\n') {
                ++i_;
            } else {
                ++i_;
                const auto b = static_cast<unsigned char>(c);
                text(b < 0x80 ? b : Cp1251CodePoint(static_cast<unsigned char>(b)));
            }
        }
        if (!line_.empty()) lines_.push_back(line_);
        return lines_;
    }

private:
    struct State {
        bool skip = false;
        int uc = 1;
    };

    void control() {
        ++i_;
        if (i_ >= rtf_.size()) return;
        const char c = rtf_[i_];
        if (c == '\\' || c == '{' || c == '}') {
            ++i_;
            text(static_cast<unsigned char>(c));
            return;
        }
        if (c == '\'') {
            const int hi = i_ + 1 < rtf_.size() ? HexValue(rtf_[i_ + 1]) : -1;
            const int lo = i_ + 2 < rtf_.size() ? HexValue(rtf_[i_ + 2]) : -1;
            if (hi < 0 || lo < 0) {
                ++i_;
                return;
            }
            i_ += 3;
            const int b = hi * 16 + lo;
            text(b < 0x80 ? static_cast<char32_t>(b)
                          : Cp1251CodePoint(static_cast<unsigned char>(b)));
            return;
        }
        if (c == '*') {
            ++i_;
            state_.skip = true;
            return;
        }
        if (c == '~') {
            ++i_;
            text(0xA0);
            return;
        }
        if (!IsAlpha(c)) {
            ++i_;  // \- \_ \| \: and the like carry no text here
            return;
        }
        const size_t start = i_;
        while (i_ < rtf_.size() && IsAlpha(rtf_[i_])) ++i_;
        const std::string_view word = rtf_.substr(start, i_ - start);
        bool hasParam = false;
        long param = 0;
        bool negative = false;
        if (i_ < rtf_.size() && rtf_[i_] == '-' && i_ + 1 < rtf_.size() && IsDigit(rtf_[i_ + 1])) {
            negative = true;
            ++i_;
        }
        while (i_ < rtf_.size() && IsDigit(rtf_[i_])) {
            hasParam = true;
            if (param < 1000000) param = param * 10 + (rtf_[i_] - '0');
            ++i_;
        }
        if (negative) param = -param;
        if (i_ < rtf_.size() && rtf_[i_] == ' ') ++i_;

        if (word == "par") {
            if (!state_.skip) {
                flushPending();
                lines_.push_back(line_);
                line_.clear();
            }
        } else if (word == "cell") {
            // A table cell ends: cells of a row are read as one line, joined by " | ".
            if (!state_.skip) {
                flushPending();
                line_ += " | ";
            }
        } else if (word == "row") {
            if (!state_.skip) {
                flushPending();
                if (line_.size() >= 3) line_.resize(line_.size() - 3);
                lines_.push_back(line_);
                line_.clear();
            }
        } else if (word == "line") {
            text('\n');
        } else if (word == "tab") {
            text('\t');
        } else if (word == "u" && hasParam) {
            unicode(static_cast<unsigned>(param < 0 ? param + 0x10000 : param) & 0xFFFF);
        } else if (word == "uc" && hasParam) {
            state_.uc = static_cast<int>(param < 0 ? 0 : param);
        } else if (!destination_.empty() && word == destination_) {
            state_.skip = false;
        } else if (SkippedDestination(word)) {
            state_.skip = true;
        }
    }

    void unicode(unsigned unit) {
        if (state_.skip) return;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            flushPending();
            high_ = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF && high_) {
            AppendUtf8(line_, 0x10000 + ((high_ - 0xD800) << 10) + (unit - 0xDC00));
            high_ = 0;
        } else {
            flushPending();
            AppendUtf8(line_, unit >= 0xD800 && unit <= 0xDFFF ? kReplacementChar : unit);
        }
        fallback_ = state_.uc;
    }

    void text(char32_t cp) {
        if (state_.skip) return;
        if (fallback_ > 0) {  // the stand-in after a \uN
            --fallback_;
            return;
        }
        flushPending();
        AppendUtf8(line_, cp);
    }

    void flushPending() {
        if (high_) AppendUtf8(line_, kReplacementChar);
        high_ = 0;
    }

    std::string_view rtf_;
    std::string_view destination_;
    size_t i_ = 0;
    State state_;
    std::vector<State> stack_;
    std::vector<std::string> lines_;
    std::string line_;
    unsigned high_ = 0;
    int fallback_ = 0;
};

}  // namespace

std::vector<std::string> RtfPlainLines(std::string_view rtf) { return Reader(rtf).run(); }

std::vector<std::string> RtfDestinationLines(std::string_view rtf, std::string_view destination) {
    return Reader(rtf, destination).run();
}

}  // namespace veltra
