# SPDX-License-Identifier: GPL-3.0-or-later
# Build helpers shared by the folders of the project.

# The core library must stay free of widgets: it is what tests and the windows share.
function(pelnoria_check_core_layer target)
  add_custom_target(${target}_layer_check
    COMMAND ${CMAKE_COMMAND} "-DSOURCES=$<JOIN:$<TARGET_PROPERTY:${target},SOURCES>,|>"
            -DROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/CheckCoreLayer.cmake
    COMMENT "Checking that ${target} includes no widget header" VERBATIM)
  add_dependencies(${target} ${target}_layer_check)
  pelnoria_check_floors(${target})
endfunction()

# No folder of src/ includes a folder on its own floor or above (cmake/CheckFolderFloors.cmake).
function(pelnoria_check_floors target)
  add_custom_target(${target}_floor_check
    COMMAND ${CMAKE_COMMAND} "-DSOURCES=$<JOIN:$<TARGET_PROPERTY:${target},SOURCES>,|>"
            -DROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/CheckFolderFloors.cmake
    COMMENT "Checking that the folders of ${target} include no floor above their own" VERBATIM)
  add_dependencies(${target} ${target}_floor_check)
endfunction()

# Copies the files the program reads from its own folder next to the executable (which the build
# places in the top build folder), again whenever one of them changes.
function(pelnoria_copy_program_files target)
  set(_from ${CMAKE_SOURCE_DIR}/resources/program)
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS RELATIVE ${_from} ${_from}/*)
  set(_copies)
  foreach(_f IN LISTS _files)
    get_filename_component(_dir ${CMAKE_BINARY_DIR}/${_f} DIRECTORY)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${_f}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_dir}
      COMMAND ${CMAKE_COMMAND} -E copy ${_from}/${_f} ${CMAKE_BINARY_DIR}/${_f}
      DEPENDS ${_from}/${_f} VERBATIM)
    list(APPEND _copies ${CMAKE_BINARY_DIR}/${_f})
  endforeach()
  add_custom_target(${target}_program_files ALL DEPENDS ${_copies})
  add_dependencies(${target} ${target}_program_files)
endfunction()

# A QtTest program run by CTest without a display.
#   pelnoria_add_qtest(NAME n SOURCES a.cpp LIBS lib... [FIXTURES f...] [LOCKS r...] [LABELS l...])
# LOCKS names shared resources (a fixture's one server) that only one test may use at a time.
# Each test gets the label of its floor, so `ctest -L unit` runs the quick ones alone: "dovecot"
# when it talks to a real mail server (the Dovecot fixture, or Twisted's server given as
# LABELS dovecot), "gui" when it links the windows, "unit" otherwise; LABELS adds more ("slow").
function(pelnoria_add_qtest)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;FIXTURES;LOCKS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE pelnoria_testsupport ${T_LIBS} Qt6::Test)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  # No test reaches the machine's own system bus: one that needs NetworkManager talks to the
  # mock of the "networkmanager" fixture on a private bus, the others find no bus at all.
  # Nor the user's session bus: a test that needs one starts its own (tests/support/PrivateSessionBus).
  # The lock files and preview files of the programs under test stay in the build folder, out of
  # the user's runtime folder.
  set(_runtime ${CMAKE_BINARY_DIR}/test-runtime)
  if(NOT EXISTS ${_runtime})
    file(MAKE_DIRECTORY ${_runtime})
    file(CHMOD ${_runtime} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  endif()
  set(_bus "DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent/pelnoria-tests/system_bus_socket;DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/pelnoria-tests/session_bus_socket")
  # The tests compare English texts, dates and numbers: they run in the C locale on any machine
  # (a test of a language sets its own).
  set(_locale "LANG=C.UTF-8;LC_ALL=;LC_MESSAGES=;LC_TIME=;LC_NUMERIC=;LANGUAGE=")
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "${_locale};QT_QPA_PLATFORM=offscreen;PELNORIA_PROGRAM_DIR=${CMAKE_BINARY_DIR};XDG_RUNTIME_DIR=${_runtime};${_bus}"
    TIMEOUT ${T_TIMEOUT})
  if(T_FIXTURES)
    set_tests_properties(${T_NAME} PROPERTIES FIXTURES_REQUIRED "${T_FIXTURES}")
  endif()
  if(T_LOCKS)
    set_tests_properties(${T_NAME} PROPERTIES RESOURCE_LOCK "${T_LOCKS}")
  endif()
  set(_labels ${T_LABELS})
  if("dovecot" IN_LIST T_FIXTURES)
    list(APPEND _labels dovecot)
  endif()
  if(NOT "dovecot" IN_LIST _labels)
    if("pelnoria_forms" IN_LIST T_LIBS)
      list(APPEND _labels gui)
    else()
      list(APPEND _labels unit)
    endif()
  endif()
  list(REMOVE_DUPLICATES _labels)
  set_tests_properties(${T_NAME} PROPERTIES LABELS "${_labels}")
endfunction()

# Under AddressSanitizer, the test keeps every check but the leak check at its end, for memory a
# library keeps past the end that no suppression can name (its frames are not walked, or it was
# unloaded). `why` says whose memory it is.
function(pelnoria_test_without_leak_check test why)
  if(PELNORIA_ASAN)
    set_tests_properties(${test} PROPERTIES ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::detect_leaks=0")
  endif()
endfunction()

