# Shared by the two Windows toolchain files; TK57_TRIPLE names the target.
set(CMAKE_C_COMPILER ${TK57_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TK57_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TK57_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TK57_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The Wine loader that runs this build's programs (scripts/env.sh passes it); ctest
# runs every test program through it, and the tests that call Wine tools use it too.
set(TK57_WINE "" CACHE FILEPATH "Wine loader for this build's programs")
if(TK57_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TK57_WINE})
endif()
