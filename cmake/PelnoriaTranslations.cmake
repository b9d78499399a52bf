# SPDX-License-Identifier: GPL-3.0-or-later
# The translations of the program's texts, compiled into the executable as :/i18n/pelnoria_<lang>.qm
# (src/app/ProgramTranslations.cpp loads the user's language). scripts/update-translations brings
# the .ts files up to date with the sources (the target update_translations does the same from a
# build folder); the test translations_complete fails while a text has no finished translation.
file(GLOB PELNORIA_TS_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/translations/pelnoria_*.ts)
file(GLOB_RECURSE PELNORIA_TR_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
# No line numbers in the .ts files: code that moves changes no translation file.
qt_add_translations(pelnoria
  TS_FILES ${PELNORIA_TS_FILES}
  SOURCES ${PELNORIA_TR_SOURCES}
  LUPDATE_OPTIONS -locations none -no-obsolete
  LRELEASE_OPTIONS -silent
  RESOURCE_PREFIX /i18n)
