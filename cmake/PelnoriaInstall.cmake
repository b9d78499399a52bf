# SPDX-License-Identifier: GPL-3.0-or-later
# Installing: the program, the files it reads from its own folder, and what the desktop needs to
# offer it (menu entry, icon, software-centre description); CPack packs the same as a .deb.
# PELNORIA_INSTALL_PROGRAM_DIR, the folder of the shipped files, is set beside the build settings.

set(_desktop ${CMAKE_BINARY_DIR}/desktop)
configure_file(${CMAKE_SOURCE_DIR}/resources/desktop/${PELNORIA_APP_ID}.desktop.in
               ${_desktop}/${PELNORIA_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/resources/desktop/${PELNORIA_APP_ID}.metainfo.xml.in
               ${_desktop}/${PELNORIA_APP_ID}.metainfo.xml @ONLY)

install(TARGETS pelnoria RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/program/ DESTINATION ${PELNORIA_INSTALL_PROGRAM_DIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/skins ${CMAKE_BINARY_DIR}/Sounds DESTINATION ${PELNORIA_INSTALL_PROGRAM_DIR})
install(FILES ${_desktop}/${PELNORIA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_desktop}/${PELNORIA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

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
# so are named here: the window system, picture formats of the skins, and sound.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-image-formats-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6multimedia6")
include(CPack)
