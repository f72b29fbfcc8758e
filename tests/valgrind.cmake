# Memory check (ctest label "valgrind"): each tests/scenarios/valgrind-*.scn
# played in model mode under valgrind memcheck, failing on any error or any
# definite leak. Only when valgrind is installed and the build carries no
# sanitizer (the two do not mix).
find_program(VALGRIND_PROGRAM valgrind)
if(VALGRIND_PROGRAM AND TARGET veltra-scenario AND NOT CMAKE_CROSSCOMPILING
   AND NOT CMAKE_CXX_FLAGS MATCHES "sanitize")
  foreach(scn ${VELTRA_SCENARIOS})
    get_filename_component(name ${scn} NAME_WE)
    if(name MATCHES "^valgrind-")
      add_test(NAME memcheck.${name}
        COMMAND ${CMAKE_COMMAND}
          -DVALGRIND=${VALGRIND_PROGRAM} -DRUNNER=$<TARGET_FILE:veltra-scenario> -DSCENARIO=${scn}
          -DDATA=${CMAKE_SOURCE_DIR}/data -DFIXTURES=${CMAKE_CURRENT_SOURCE_DIR}/fixtures
          -DWORK=${CMAKE_CURRENT_BINARY_DIR}/work/memcheck/${name}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/run_valgrind.cmake)
      set_tests_properties(memcheck.${name} PROPERTIES LABELS "valgrind" TIMEOUT 600)
    endif()
  endforeach()
endif()
