# Runs one scenario file in one mode against a fresh copy of the data.
#
# Header lines at the top of a scenario (comments to the runner) select:
#   # fixture: NAME         start from tests/fixtures/NAME instead of data/
#   # separator: .          the locale's decimal separator at start-up
#   # file: PATH EXPECTED   after the run, PATH (relative to the working
#                           directory) must equal tests/fixtures/EXPECTED byte for byte
#   # nofile: PATH          after the run, PATH must not exist
# A PATH or EXPECTED holding blanks is written in double quotes: # file: "tabl/a b.txt" "x/a b.txt"
# A file NAME.out beside NAME.scn holds the expected output, line for line
# (the working directory's path written as WORKDIR); every scenario has one,
# empty when the run prints nothing.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(STRINGS "${SCENARIO}" header REGEX "^# *(fixture|separator|file|nofile|setup):")
set(src "${DATA}")
set(args "")
set(files "")
set(nofiles "")
foreach(line IN LISTS header)
  if(line MATCHES "^# *fixture: *([^ ]+)")
    set(src "${FIXTURES}/${CMAKE_MATCH_1}")
  elseif(line MATCHES "^# *separator: *([.,])")
    list(APPEND args --separator "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^# *file: *(\"[^\"]+\"|[^ ]+) +(\"[^\"]+\"|[^ ]+)")
    string(REPLACE "\"" "" path "${CMAKE_MATCH_1}")
    string(REPLACE "\"" "" expected "${CMAKE_MATCH_2}")
    list(APPEND files "${path}|${expected}")
  elseif(line MATCHES "^# *nofile: *\"([^\"]+)\"")
    list(APPEND nofiles "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^# *nofile: *([^ ]+)")
    list(APPEND nofiles "${CMAKE_MATCH_1}")
  endif()
endforeach()
file(COPY "${src}/" DESTINATION "${WORK}")
if(MODE STREQUAL "gui")
  list(APPEND args --gui)
endif()
# A cross-built runner (EMULATOR: Wine) takes its paths in the Windows form
# Z:\... and prints CR LF line ends and backslashes: the output is compared
# with those aside.
set(dirarg "${WORK}")
set(scnarg "${SCENARIO}")
if(EMULATOR)
  string(REPLACE "/" "\\" dirarg "Z:${WORK}")
  string(REPLACE "/" "\\" scnarg "Z:${SCENARIO}")
endif()
execute_process(COMMAND ${EMULATOR} "${RUNNER}" ${args} --dir "${dirarg}" "${scnarg}"
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
# The working directory differs from run to run: the output names it WORKDIR.
string(REPLACE "${WORK}" "WORKDIR" out "${out}")
if(EMULATOR)
  string(REPLACE "\r\n" "\n" out "${out}")
  string(REPLACE "\r\n" "\n" err "${err}")
  # As a message quotes it (backslashes doubled), then as written.
  string(REPLACE "/" "\\\\" quoted "Z:${WORK}")
  string(REPLACE "${quoted}" "WORKDIR" out "${out}")
  string(REPLACE "${dirarg}" "WORKDIR" out "${out}")
  set(before "")
  while(NOT before STREQUAL out)
    set(before "${out}")
    string(REGEX REPLACE "(WORKDIR[^\"\n]*)\\\\\\\\" "\\1/" out "${out}")
  endwhile()
  set(before "")
  while(NOT before STREQUAL out)
    set(before "${out}")
    string(REGEX REPLACE "(WORKDIR[^\"\n\\]*)\\\\([^\"\\])" "\\1/\\2" out "${out}")
  endwhile()
  # Any other path a message shows (one relative to the working folder) has
  # the Windows separator as well; no expected output holds a backslash.
  string(REPLACE "\\\\" "/" out "${out}")
endif()
string(REGEX REPLACE "\\.scn$" ".out" golden "${SCENARIO}")
set(failed "")
if(NOT rc EQUAL 0)
  set(failed "runner exit status ${rc}")
endif()
if(NOT EXISTS "${golden}")
  file(WRITE "${WORK}.actual.out" "${out}")
  string(APPEND failed "\n${golden} is missing; actual output in ${WORK}.actual.out")
else()
  file(READ "${golden}" want)
  if(NOT out STREQUAL want)
    file(WRITE "${WORK}.actual.out" "${out}")
    string(APPEND failed "\noutput differs from ${golden}; actual output in ${WORK}.actual.out")
  endif()
endif()
foreach(pair IN LISTS files)
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 path)
  list(GET pair 1 expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/${path}" "${FIXTURES}/${expected}"
    RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    string(APPEND failed "\n${path} differs from fixtures/${expected}")
  endif()
endforeach()
foreach(path IN LISTS nofiles)
  if(EXISTS "${WORK}/${path}")
    string(APPEND failed "\n${path} should not exist")
  endif()
endforeach()
if(failed)
  message("${out}")
  message("${err}")
  message(FATAL_ERROR "${failed}")
endif()
