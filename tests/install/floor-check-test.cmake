# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the folder floor check on small made-up trees: each case is one file and what the check
# must say about it (empty: it passes).
#   cmake -DCHECK=<CheckFolderFloors.cmake> -DWORK=<scratch folder> -P floor-check-test.cmake
cmake_minimum_required(VERSION 3.25)
set(_cases
  "skins/TSkinAboutBox.cpp|#include \"app/Artwork.h\"|skins includes app, a floor above it"
  "controls/mail/TmMail.h|#  include <settings/AccountTable.h>|controls includes settings, a floor above it"
  "inbox/cycle/CheckCycle.cpp|#include \"update/HttpRequest.h\"|inbox includes update, on its own floor"
  "help/TWizard.cpp|#include \"preview/SafeMessage.h\"|help includes preview, on its own floor"
  "app/ProgramWindows.cpp|#include \"platform/Artwork.h\"\n#include \"inbox/InboxRow.h\"\n#include \"help/TWizard.h\"|"
  "settings/window/TSettingsForm.cpp|#include \"settings/DialupEntries.h\"\n#include <gmime/gmime.h>\n#include <QtWidgets/QDialog>|"
  "platform/IniFile.cpp|// #include \"app/ProgramFlags.h\" is only text here|"
  "imapbox/Session.cpp|#include \"platform/SteadyClock.h\"|the folder imapbox has no floor"
)
set(_failures "")
set(_n 0)
foreach(_case IN LISTS _cases)
  string(REPLACE "|" ";" _parts "${_case}")
  list(GET _parts 0 _file)
  list(GET _parts 1 _text)
  list(LENGTH _parts _count)
  set(_expect "")
  if(_count GREATER 2)
    list(GET _parts 2 _expect)
  endif()
  string(REPLACE "\\n" "\n" _text "${_text}")
  math(EXPR _n "${_n} + 1")
  set(_root "${WORK}/case${_n}")
  file(REMOVE_RECURSE "${_root}")
  file(WRITE "${_root}/src/${_file}" "${_text}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} "-DSOURCES=src/${_file}" "-DROOT=${_root}" -P "${CHECK}"
                  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  if(_expect STREQUAL "")
    if(NOT _rc EQUAL 0)
      list(APPEND _failures "${_file}: refused, but may include what it does:\n${_err}")
    endif()
  elseif(_rc EQUAL 0)
    list(APPEND _failures "${_file}: passed, but the check must say \"${_expect}\"")
  else()
    string(FIND "${_err}" "${_expect}" _at)
    if(_at EQUAL -1)
      list(APPEND _failures "${_file}: refused without saying \"${_expect}\":\n${_err}")
    endif()
  endif()
endforeach()
if(_failures)
  string(REPLACE ";" "\n" _msg "${_failures}")
  message(FATAL_ERROR "${_msg}")
endif()
