# SPDX-License-Identifier: GPL-3.0-or-later
# Installing: the program, the files it reads from its own folder, and what the desktop needs to
# offer it (menu entry, icon, software-centre description); CPack packs the same as a .deb.
# PELNORIA_INSTALL_PROGRAM_DIR, the folder of the shipped files, is set beside the build settings.

set(_desktop ${CMAKE_BINARY_DIR}/desktop)
configure_file(${CMAKE_SOURCE_DIR}/resources/desktop/${PELNORIA_APP_ID}.desktop.in
               ${_desktop}/${PELNORIA_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/resources/desktop/${PELNORIA_APP_ID}.metainfo.xml.in
               ${_desktop}/${PELNORIA_APP_ID}.metainfo.xml @ONLY)

# The manual page, written in scdoc.
find_program(PELNORIA_SCDOC scdoc REQUIRED)
set(_man ${CMAKE_BINARY_DIR}/man/pelnoria.1)
add_custom_command(OUTPUT ${_man}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND ${CMAKE_COMMAND} -DSCDOC=${PELNORIA_SCDOC} -DIN=${CMAKE_SOURCE_DIR}/resources/man/pelnoria.1.scd
          -DOUT=${_man} -P ${CMAKE_SOURCE_DIR}/cmake/RunScdoc.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/resources/man/pelnoria.1.scd ${CMAKE_SOURCE_DIR}/cmake/RunScdoc.cmake
  COMMENT "Writing the manual page"
  VERBATIM)
add_custom_target(pelnoria_manual ALL DEPENDS ${_man})

install(TARGETS pelnoria RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/program/ DESTINATION ${PELNORIA_INSTALL_PROGRAM_DIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/skins ${CMAKE_BINARY_DIR}/Sounds DESTINATION ${PELNORIA_INSTALL_PROGRAM_DIR})
install(FILES ${_desktop}/${PELNORIA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_desktop}/${PELNORIA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# A call to ShowInbox or Check starts the program when it is not running: in the tray, so that a
# Check does not pop up the window (it registers its name once its windows exist). The file names
# the executable by its full path, so it is written when the prefix is known: at install time.
install(CODE "
  set(PELNORIA_APP_ID \"${PELNORIA_APP_ID}\")
  set(PELNORIA_EXEC \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/pelnoria\")
  configure_file(\"${CMAKE_SOURCE_DIR}/resources/desktop/${PELNORIA_APP_ID}.service.in\"
                 \"${_desktop}/${PELNORIA_APP_ID}.service\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/dbus-1/services\"
       TYPE FILE FILES \"${_desktop}/${PELNORIA_APP_ID}.service\")
")
install(FILES ${_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Shell completion, where bash-completion and zsh look for it (Debian's zsh reads vendor-completions).
set(PELNORIA_ZSH_COMPLETION_DIR ${CMAKE_INSTALL_DATADIR}/zsh/site-functions CACHE STRING
    "Folder, under the prefix, for the zsh completion")
install(FILES ${CMAKE_SOURCE_DIR}/resources/completion/pelnoria.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME pelnoria)
install(FILES ${CMAKE_SOURCE_DIR}/resources/completion/_pelnoria DESTINATION ${PELNORIA_ZSH_COMPLETION_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelnoria)
set(CPACK_PACKAGE_VENDOR Quorvane)
set(CPACK_PACKAGE_CONTACT "Quorvane <pelnoria@quorvane.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "POP3 mailbox checker that deletes unwanted mail on the server")
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION mail)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PELNORIA_WEB_SERVER})
# The libraries come from the executable's own needs; Qt's plug-ins are loaded at run time and
# so are named here: the window system (X11 and Wayland: without its plug-in a Wayland session
# cannot start the program). The shipped skins are PNG pictures, which Qt reads itself; the
# picture-format plug-ins add formats for other skins.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-image-formats-plugins")
include(CPack)
