# Test helpers shared by every folder under tests/.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
if(EXISTS /usr/src/googletest/CMakeLists.txt AND NOT TARGET gtest)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # GoogleTest's own sources are not ours to keep warning-free.
  foreach(t gtest gtest_main gmock gmock_main)
    if(TARGET ${t})
      target_compile_options(${t} PRIVATE -w)
    endif()
  endforeach()
endif()

# Test scripts that start Windows programs themselves get this build's loader and word
# size, so that they run the programs as ctest does.
set(TK57_SCRIPT_TEST_ENV "TK57_ARCH=${CMAKE_SYSTEM_PROCESSOR};TK57_WINE=${TK57_WINE}")

# tk57_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [WINDOWS_ONLY] [GUI]
#               [RUN_BY_SCRIPT] [TIMEOUT s] [ARGS <arguments...>])
# Builds one GoogleTest program and registers it with ctest. In the Windows build ctest
# runs it under Wine; GUI tests get the Xvfb display the test command started. ARGS choose
# the cases this registration runs. RUN_BY_SCRIPT: only built; ctest runs the script that
# sets up what its cases need (alone they could not run).
function(tk57_add_test)
  cmake_parse_arguments(T "WINDOWS_ONLY;GUI;RUN_BY_SCRIPT" "NAME;TIMEOUT" "SOURCES;LIBS;ARGS" ${ARGN})
  tk57_finish_tests_at_end()
  if(T_WINDOWS_ONLY AND NOT TK57_WINDOWS)
    return()
  endif()
  tk57_one_unit(${T_NAME} sources ${T_SOURCES})
  add_executable(${T_NAME} ${sources})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} gmock gtest_main)
  if(TK57_WINDOWS)
    set_target_properties(${T_NAME} PROPERTIES SUFFIX ".exe")
  endif()
  if(NOT T_GUI)
    set_property(GLOBAL APPEND PROPERTY TK57_NON_WINDOW_TESTS ${T_NAME})
  endif()
  if(T_RUN_BY_SCRIPT)
    return()
  endif()
  # The full case log (ctest shows it only for a failure): a program killed at its time-out
  # then shows the case it was in and how long the cases before it took, which tells a
  # hang from a slow machine.
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} ${T_ARGS})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT})
  if(T_GUI)
    set_tests_properties(${T_NAME} PROPERTIES LABELS gui RUN_SERIAL ON)
  endif()
endfunction()

# A test program's own C++ sources compile as one unit that includes them all: each of them
# would otherwise parse the Windows and GoogleTest headers again, most of its compile. The
# unit names them from the source root, as the compiler's include path finds them, so that
# clones in other folders make the same unit and share its cached object. <out> gets the
# unit and the sources left as they were (resources, objects of other targets).
function(tk57_one_unit name out)
  set(body "")
  set(rest "")
  foreach(src ${ARGN})
    get_filename_component(path ${src} ABSOLUTE)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${path})
    if(src MATCHES "\\.cpp$" AND NOT relative MATCHES "^\\.\\.")
      string(APPEND body "#include \"${relative}\"\n")
    else()
      list(APPEND rest ${src})
    endif()
  endforeach()
  set(unit ${CMAKE_CURRENT_BINARY_DIR}/${name}_unit.cpp)
  file(CONFIGURE OUTPUT ${unit} CONTENT "${body}" @ONLY)
  set(${out} ${unit} ${rest} PARENT_SCOPE)
endfunction()

# Once, at the end of each test folder, for every test it added.
function(tk57_finish_tests_at_end)
  get_property(scheduled DIRECTORY PROPERTY TK57_TESTS_FINISHED)
  if(NOT scheduled)
    set_property(DIRECTORY PROPERTY TK57_TESTS_FINISHED ON)
    cmake_language(DEFER CALL tk57_finish_tests)
  endif()
endfunction()

# The time-outs the folders give are what a test takes on a quiet machine with room to
# spare; a busy 2-core machine runs the window tests more than twice as slowly, and with
# 16 busy loops on 8 cores some took more than 2.5 times their time. The window tests get
# four times (the longest, 600 s, then ends a hang within 40 min, inside a CI run's 90).
# A case that skips, or a program (or script) that ran no case, fails: the counts show
# only what ran. GoogleTest's own lines tell both, also from a script that runs a program.
function(tk57_finish_tests)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(t ${tests})
    get_test_property(${t} TIMEOUT seconds)
    if(NOT seconds)
      set(seconds 300)
    endif()
    get_test_property(${t} LABELS labels)
    if("gui" IN_LIST labels)
      math(EXPR seconds "${seconds} * 4")
    else()
      math(EXPR seconds "${seconds} * 5 / 2")
    endif()
    set_tests_properties(${t} PROPERTIES TIMEOUT ${seconds}
      FAIL_REGULAR_EXPRESSION "\\[  SKIPPED \\];\\[==========\\] 0 tests from")
  endforeach()
endfunction()
