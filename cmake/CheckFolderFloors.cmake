# SPDX-License-Identifier: GPL-3.0-or-later
# Fails the build when a file of a subsystem folder includes a folder on its own floor or above it.
# The floors, lowest first (same number, same floor). A folder includes only floors below its
# own, so the folders stack without a circle and each builds and tests with what lies beneath it.
# The sources arrive joined by "|" (see CheckCoreLayer.cmake); files outside src/<folder>/ are
# not checked.
set(_floor_platform 0)
set(_floor_controls 1)
set(_floor_settings 2)
set(_floor_dialup 3)
set(_floor_skins 3)
set(_floor_inbox 4)
set(_floor_update 4)
set(_floor_preview 5)
set(_floor_help 5)
set(_floor_app 6)

string(REPLACE "|" ";" _files "${SOURCES}")
set(_bad "")
foreach(f IN LISTS _files)
  if(NOT IS_ABSOLUTE "${f}")
    set(f "${ROOT}/${f}")
  endif()
  file(RELATIVE_PATH _rel "${ROOT}/src" "${f}")
  if(_rel MATCHES "^\\.\\./" OR NOT _rel MATCHES "/" OR NOT EXISTS "${f}")
    continue()
  endif()
  string(REGEX MATCH "^[^/]+" _own "${_rel}")
  if(NOT DEFINED _floor_${_own})
    list(APPEND _bad "src/${_rel}: the folder ${_own} has no floor (add it in cmake/CheckFolderFloors.cmake)")
    continue()
  endif()
  file(STRINGS "${f}" _hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][a-z]+/")
  foreach(_line IN LISTS _hits)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([a-z]+)/.*" "\\1" _other "${_line}")
    if(_other STREQUAL _own OR NOT DEFINED _floor_${_other})
      continue()  # its own folder, or a library's header
    endif()
    if(_floor_${_other} GREATER _floor_${_own})
      list(APPEND _bad "src/${_rel}: ${_own} includes ${_other}, a floor above it: ${_line}")
    elseif(_floor_${_other} EQUAL _floor_${_own})
      list(APPEND _bad "src/${_rel}: ${_own} includes ${_other}, on its own floor: ${_line}")
    endif()
  endforeach()
endforeach()
if(_bad)
  string(REPLACE ";" "\n" _msg "${_bad}")
  message(FATAL_ERROR "A folder reaches up to a floor it must not include "
                      "(floors, lowest first: platform, controls, settings, dialup and skins, "
                      "inbox and update, preview and help, app):\n${_msg}")
endif()
