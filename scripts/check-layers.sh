#!/usr/bin/env bash
# The layering rules, checked on the sources:
#  1. The toolkit-free code stays free of Qt: no Qt header may be included
#     outside the views (ui/), the scenario runner's GUI driver and main
#     (scenario/, not scenario/lib/), the picture generator (gen/), the
#     start-up benchmarks (bench/) and the tests of the views (tests/gui/).
#  2. A folder includes only its own headers and those of the layers below it
#     (the build enforces the same with one library per layer):
#       core/                                  core
#       tables/                                core tables
#       report/                                core report
#       mass/ tools/ strength/ heat/ bom/      core tables report, its own folder
#       app/                                   core tables report, the window folders, app
#       ui/                                    all of the above, ui
#       scenario/lib/                          core tables report, the window folders, app, scenario/lib
#       scenario/ (runner)                     everything but tests
#     tests/, bench/, fuzz/ and gen/ may include any folder.
# Prints every offending line and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
failed=0

offending=$(git ls-files '*.h' '*.hpp' '*.cpp' '*.cc' \
    | grep -vE '^(ui/|gen/|bench/|tests/gui/|scenario/[^/]+$)' \
    | xargs -r -d '\n' grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Q[A-Za-z0-9_]*|Qt[A-Za-z0-9_]*/[^>"]*)[>"]' || true)
if [ -n "$offending" ]; then
    echo "Qt headers outside ui/, scenario/ (GUI driver and main), gen/, bench/ and tests/gui/:"
    echo "$offending"
    failed=1
else
    echo "No Qt header outside ui/, scenario/, gen/, bench/ and tests/gui/."
fi

windows='mass|tools|strength|heat|bom'
# The folders a source file may include from, as an extended regular
# expression over the include's first path component(s).
allowed() {
    case "$1" in
        core/*) echo 'core' ;;
        tables/*) echo 'core|tables' ;;
        report/*) echo 'core|report' ;;
        mass/* | tools/* | strength/* | heat/* | bom/*) echo "core|tables|report|${1%%/*}" ;;
        app/*) echo "core|tables|report|$windows|app" ;;
        ui/*) echo "core|tables|report|$windows|app|ui" ;;
        scenario/lib/*) echo "core|tables|report|$windows|app|scenario/lib" ;;
        scenario/*) echo "core|tables|report|$windows|app|ui|scenario" ;;
        *) echo '' ;;
    esac
}

back=""
while IFS= read -r file; do
    rule=$(allowed "$file")
    [ -n "$rule" ] || continue
    while IFS= read -r hit; do
        [ -n "$hit" ] || continue
        target=$(sed -E 's/^[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"$hit")
        [[ "$target" == */* ]] || continue
        grep -qE "^($rule)/" <<<"$target" || back+="$file:$hit"$'\n'
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(git ls-files '*.h' '*.hpp' '*.cpp' '*.cc')
if [ -n "$back" ]; then
    echo "Includes of a higher layer or a sibling window folder:"
    printf '%s' "$back"
    failed=1
else
    echo "Every folder includes only its own layer and the layers below it."
fi
exit "$failed"
