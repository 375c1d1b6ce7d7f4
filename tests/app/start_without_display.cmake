# Starts the program where no X display answers, so that no window can be made, and
# expects it to end by itself with the start-up failure code 1: not a crash, not a hang.
# -DLOADER=<how the build runs Windows programs> -DPROGRAM=<the program>
execute_process(COMMAND ${CMAKE_COMMAND} -E env DISPLAY=:65001 ${LOADER} ${PROGRAM}
                RESULT_VARIABLE result TIMEOUT 60 OUTPUT_QUIET ERROR_QUIET)
if(NOT result STREQUAL "1")
  message(FATAL_ERROR "the program ended with '${result}', expected 1")
endif()
