# Plays one scenario in model mode under valgrind memcheck in a fresh copy of
# data/ (or of the fixture named by a "# fixture: NAME" header line). Fails on
# any memcheck error, any definitely lost block, or a failed expect.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(STRINGS "${SCENARIO}" header REGEX "^# *fixture:")
set(src "${DATA}")
if(header MATCHES "^# *fixture: *([^ ;]+)")
  set(src "${FIXTURES}/${CMAKE_MATCH_1}")
endif()
file(COPY "${src}/" DESTINATION "${WORK}")
execute_process(
  COMMAND "${VALGRIND}" --tool=memcheck --error-exitcode=99 --leak-check=full
          --errors-for-leak-kinds=definite --show-leak-kinds=definite --track-origins=yes
          --num-callers=30 "${RUNNER}" --dir "${WORK}" "${SCENARIO}"
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message("${out}")
  message("${err}")
  if(rc EQUAL 99)
    message(FATAL_ERROR "memcheck found errors or definite leaks")
  endif()
  message(FATAL_ERROR "the scenario failed under valgrind (exit status ${rc})")
endif()
