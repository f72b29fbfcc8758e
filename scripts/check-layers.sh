#!/usr/bin/env bash
# The toolkit-free core stays free of Qt: no Qt header may be included outside
# the views (ui/), the scenario runner's GUI driver and main (scenario/, not
# scenario/lib/), the picture generator (gen/), the start-up benchmarks
# (bench/), and the tests of the views (tests/gui/). Prints every offending
# line and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
offending=$(git ls-files '*.h' '*.hpp' '*.cpp' '*.cc' \
    | grep -vE '^(ui/|gen/|bench/|tests/gui/|scenario/[^/]+$)' \
    | xargs -r -d '\n' grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Q[A-Za-z0-9_]*|Qt[A-Za-z0-9_]*/[^>"]*)[>"]' || true)
if [ -n "$offending" ]; then
    echo "Qt headers outside ui/, scenario/ (GUI driver and main), gen/, bench/ and tests/gui/:"
    echo "$offending"
    exit 1
fi
echo "No Qt header outside ui/, scenario/, gen/, bench/ and tests/gui/."
