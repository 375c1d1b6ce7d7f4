# Starts the program where no X display answers, so that no window can be made, and
# expects it to end by itself with the start-up failure code 1: not a crash, not a hang.
# -DLOADER=<how the build runs Windows programs> -DPROGRAM=<the program>
# -DPREFIX=<the prefix of its own to make> -DCOPY_PREFIX=<the script that makes it>
execute_process(COMMAND sh ${COPY_PREFIX} ${PREFIX} RESULT_VARIABLE copied)
if(NOT copied STREQUAL "0")
  message(FATAL_ERROR "could not make the prefix ${PREFIX}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env DISPLAY=:65001 WINEPREFIX=${PREFIX} ${LOADER} ${PROGRAM}
                RESULT_VARIABLE result TIMEOUT 60 OUTPUT_QUIET ERROR_QUIET)
if(NOT result STREQUAL "1")
  message(FATAL_ERROR "the program ended with '${result}', expected 1")
endif()
