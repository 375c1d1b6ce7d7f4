# System libraries the program needs only on a user's demand or after its first paint
# (file and print dialogs, the cloud upload, the Wi-Fi adapter list, a button's sound, the
# USB device list) are bound on their first call, not at start-up: under Wine loading them
# before WinMain costs some 50 ms of every start.
#
# tk57_delay_import(<name>) makes the target tk57_delay_<name>, to be linked in place of
# <name>. Its delay-load library is made once, at configure time, from the toolchain's
# own import library: every function that library names, bound through the runtime's
# __delayLoadHelper2.
#
# On i686 the linker drops the jump stub of an import whose plain name nothing references,
# and the code calls through the import's pointer, whose first value is that stub's
# address: the first call then jumps to 0. A linker script ahead of the library names every
# stub as wanted (EXTERN), so each keeps the code its pointer starts at.
find_program(TK57_NM NAMES ${TK57_TRIPLE}-nm nm REQUIRED)
find_program(TK57_DLLTOOL NAMES ${TK57_TRIPLE}-dlltool dlltool REQUIRED)

function(tk57_delay_import name)
  set(target tk57_delay_${name})
  if(TARGET ${target})
    return()
  endif()
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=lib${name}.a
                  OUTPUT_VARIABLE implib OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT EXISTS "${implib}")
    message(FATAL_ERROR "no import library lib${name}.a in the toolchain")
  endif()
  execute_process(COMMAND ${TK57_NM} -g --defined-only ${implib}
                  OUTPUT_VARIABLE symbols RESULT_VARIABLE nm_result)
  if(NOT nm_result EQUAL 0)
    message(FATAL_ERROR "${TK57_NM} could not read ${implib}")
  endif()
  # The code symbols of the import stubs; i686 names carry a leading underscore that the
  # module definition does not.
  string(REGEX MATCHALL "[^\n]* T [^\n]*" lines "${symbols}")
  set(exports "")
  set(stubs "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE ".* T " "" sym "${line}")
    list(APPEND stubs "\"${sym}\"")
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      string(REGEX REPLACE "^_" "" sym "${sym}")
    endif()
    list(APPEND exports "${sym}")
  endforeach()
  list(REMOVE_DUPLICATES exports)
  list(REMOVE_DUPLICATES stubs)
  list(JOIN exports "\n  " body)
  set(dir ${CMAKE_BINARY_DIR}/delay-imports)
  set(def ${dir}/${name}.def)
  set(delaylib ${dir}/lib${name}_delay.a)
  set(def_text "LIBRARY ${name}.dll\nEXPORTS\n  ${body}\n")
  # Made again only when its exports change: a library rewritten at every configure would
  # relink every program that takes it, with nothing changed.
  set(old_text "")
  if(EXISTS ${def})
    file(READ ${def} old_text)
  endif()
  if(NOT EXISTS ${delaylib} OR NOT old_text STREQUAL def_text)
    file(MAKE_DIRECTORY ${dir})
    file(REMOVE ${def})
    set(kill_at "")
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      set(kill_at --kill-at)
    endif()
    file(WRITE ${def}.new "${def_text}")
    execute_process(COMMAND ${TK57_DLLTOOL} ${kill_at} --input-def ${def}.new --dllname ${name}.dll
                            --output-delaylib ${delaylib}
                    RESULT_VARIABLE dlltool_result)
    if(NOT dlltool_result EQUAL 0)
      message(FATAL_ERROR "${TK57_DLLTOOL} could not make the delay-load library of ${name}")
    endif()
    # The list is kept only once its library is whole.
    file(RENAME ${def}.new ${def})
  endif()
  set(libs "${delaylib}")
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(keep ${dir}/${name}_stubs.ld)
    list(JOIN stubs "\n  " names)
    set(keep_text "EXTERN(\n  ${names}\n)\n")
    set(old_keep "")
    if(EXISTS ${keep})
      file(READ ${keep} old_keep)
    endif()
    # Written only when it changes, like the library.
    if(NOT old_keep STREQUAL keep_text)
      file(WRITE ${keep} "${keep_text}")
    endif()
    set(libs "${keep};${delaylib}")
  endif()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()
