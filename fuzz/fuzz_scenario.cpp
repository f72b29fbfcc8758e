// The scenario file parser under any bytes: it never crashes, fails only with
// a script error that names a line of the text, gives commands whose first
// token is there, and reads back any text that the output quoting wrote
// (so a value printed by the runner can be pasted into an expect line).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Services.h"
#include "scenario/lib/Scenario.h"

namespace {

[[noreturn]] void Fail(const char *what, const std::string &detail = {}) {
    std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
    std::abort();
}

int Lines(const std::string &text) {
    int n = 1;
    for (char c : text) n += c == '\n';
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    using namespace veltra::scenario;
    const int lines = Lines(text);
    try {
        const auto commands = Parse(text);
        int last = 0;
        for (const Command &c : commands) {
            if (c.tokens.empty()) Fail("a command without tokens");
            if (c.line <= last || c.line > lines) Fail("command lines out of order");
            last = c.line;
            try {
                ParseTarget(c.tokens[0], c.line);
                ToInt(c.tokens.back(), c.line);
            } catch (const ScriptError &) {
            }
        }
    } catch (const ScriptError &e) {
        if (e.line < 1 || e.line > lines)
            Fail("a script error names no line of the text", e.what());
    }

    // Quoting round trip: the text as one token.
    const std::string quoted = veltra::RecordingServices::Quote(text);
    std::vector<Command> back;
    try {
        back = Parse("expect Form1.Edit1 " + quoted);
    } catch (const ScriptError &e) {
        Fail("a quoted text does not parse", e.what());
    }
    if (back.size() != 1 || back[0].tokens.size() != 3 || back[0].tokens[2] != text)
        Fail("a quoted text does not read back", quoted);
    return 0;
}
