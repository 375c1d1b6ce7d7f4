# The portable logic of the numeric edits, spins, drop-down buttons, tabs and filtered
# edits: no windows, so it builds in both builds and its tests run under the sanitizers.
set(TK57_NUMERIC_LOGIC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/NumEditTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NumSpinSteps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditCharFilters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MaskRuns.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TabLook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DropListLayout.cpp)

# The window classes (Windows build only).
set(TK57_NUMERIC_WIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DbcsInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NumEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NumSpin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpinBtn.cpp)
