// The command line: options, the toolkit's options, "--", and files whose
// names start with "-".
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace veltra {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, ReadsOptionsFilesAndTheToolkitsOptions) {
    TempDir tmp("cmdline");
    const std::string dir = tmp.path();
    WriteBytes(dir + "-plan.vcalc", "");
    struct Case {
        std::vector<std::string> args;
        Action action;
        std::vector<std::string> files;
    };
    const std::vector<Case> cases = {
        {{}, Action::Run, {}},
        {{"drum.vcalc", "/abs/heat.vcalc"}, Action::Run, {dir + "drum.vcalc", "/abs/heat.vcalc"}},
        // A file whose name starts with "-": as it is, or after "--".
        {{"-plan.vcalc"}, Action::Run, {dir + "-plan.vcalc"}},
        {{"--", "-x.vcalc", "--help"}, Action::Run, {dir + "-x.vcalc", dir + "--help"}},
        {{"a.vcalc", "--version"}, Action::Version, {}},
        {{"-h"}, Action::Help, {}},
        // The toolkit's own, with their values, are not files.
        {{"-style", "fusion", "--platform", "xcb", "-reverse", "-qwindowtitle=T", "b.vcalc"},
         Action::Run,
         {dir + "b.vcalc"}},
        {{"-nosuch.vcalc"}, Action::Refuse, {}},
        {{"a.vcalc", "--frobnicate"}, Action::Refuse, {}},
    };
    for (const Case &c : cases) {
        std::string shown;
        for (const std::string &a : c.args) shown += a + " ";
        SCOPED_TRACE(shown);
        const CommandLine cl = ParseCommandLine(c.args, dir);
        EXPECT_EQ(cl.action, c.action);
        if (c.action != Action::Refuse) {
            EXPECT_EQ(cl.files, c.files);
        }
    }
    EXPECT_EQ(ParseCommandLine({"--frobnicate"}, dir).refusal,
              "Неизвестный параметр «--frobnicate». Допустимые параметры показывает «veltra "
              "--help»; файл, имя которого начинается с «-», указывается после «--»: «veltra -- "
              "--frobnicate».");
}

}  // namespace
}  // namespace veltra
