# What `cmake --install` puts under its prefix, laid out the way a Linux
# distribution expects a game:
#   bin/vorlan                         the game (games/vorlan in the Debian
#                                      package: scripts/package sets the folder)
#   share/vorlan/resources/            the data tree, exactly the five folders
#                                      the resource cache and the window icon
#                                      read from (the game finds it from its
#                                      own bin/ folder, so a moved prefix works)
#   share/applications/<id>.desktop    the desktop's menu entry
#   share/icons/hicolor/NxN/apps/<id>.png
#                                      its icon at 32 to 256 pixels
#                                      (tools/gen_icons.py)
#   share/metainfo/<id>.metainfo.xml   what software centres show
#   share/man/man6/vorlan.6.gz         the manual page
#   share/doc/vorlan/FONT-LICENSE.txt  the licence of the DejaVu letter shapes
#                                      in our fonts and pictures; the game never
#                                      reads it, but it travels with the data
#   share/doc/vorlan/copyright         who owns what and under which licence, in
#                                      Debian's machine-readable format (DEP-5),
#                                      as Debian's policy asks of every package
#   share/doc/vorlan/changelog.gz      what each version changed, in Debian's
#                                      changelog format (packaging/changelog)
include(GNUInstallDirs)

# The game's id on the desktop, shared by the desktop entry, the icon and the
# metainfo (and by tools/gen_icons.py, which names the icons after it).
set(VORLAN_APP_ID io.github.vorlan.Vorlan)
# Our code, pictures, models and sounds carry no licence that grants rights to
# others; the letter shapes in the fonts come from DejaVu (FONT-LICENSE.txt).
set(VORLAN_PROJECT_LICENSE "LicenseRef-proprietary AND Bitstream-Vera")

install(TARGETS vorlan RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Listed by folder rather than copying resources/ whole, so that nothing a
# generator leaves beside the data ends up installed.
set(VORLAN_DATA_FOLDERS effects models precalc sounds textures)
foreach(folder ${VORLAN_DATA_FOLDERS})
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/${folder}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/vorlan/resources)
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/packaging/${VORLAN_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/packaging/icons/hicolor
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

configure_file(${CMAKE_SOURCE_DIR}/packaging/${VORLAN_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${VORLAN_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${VORLAN_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the changelog go in compressed with gzip -9n, as
# Debian's policy asks: the best compression, and no file name or time in the
# header, so the same sources give the same bytes. man reads them so on every
# distribution. Made when CMake configures, so that installing and CPack need
# no build target; configure_file makes a change to either source configure
# again.
find_program(VORLAN_GZIP gzip)
if(NOT VORLAN_GZIP)
  message(FATAL_ERROR "gzip is needed to compress the manual page and the changelog")
endif()
function(vorlan_gzip file)
  execute_process(COMMAND ${VORLAN_GZIP} -9n -c ${file} OUTPUT_FILE ${file}.gz RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${file}")
  endif()
endfunction()

configure_file(${CMAKE_SOURCE_DIR}/packaging/vorlan.6.in ${CMAKE_BINARY_DIR}/packaging/vorlan.6 @ONLY)
vorlan_gzip(${CMAKE_BINARY_DIR}/packaging/vorlan.6)
install(FILES ${CMAKE_BINARY_DIR}/packaging/vorlan.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The package's version is the project's: a new version needs its entry at
# the top (tests/install checks that they agree).
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/packaging/changelog COPYONLY)
vorlan_gzip(${CMAKE_BINARY_DIR}/packaging/changelog)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vorlan)

install(FILES ${CMAKE_SOURCE_DIR}/resources/FONT-LICENSE.txt
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vorlan)

# The copyright file takes the font licence's paragraph word for word from
# FONT-LICENSE.txt, which is already written in the same format.
file(READ ${CMAKE_SOURCE_DIR}/resources/FONT-LICENSE.txt VORLAN_FONT_LICENSE)
string(FIND "${VORLAN_FONT_LICENSE}" "License: bitstream-vera" font_licence_at)
if(font_licence_at LESS 0)
  message(FATAL_ERROR "resources/FONT-LICENSE.txt holds no \"License: bitstream-vera\" paragraph")
endif()
string(SUBSTRING "${VORLAN_FONT_LICENSE}" ${font_licence_at} -1 VORLAN_FONT_LICENSE)
string(STRIP "${VORLAN_FONT_LICENSE}" VORLAN_FONT_LICENSE)
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${CMAKE_BINARY_DIR}/packaging/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vorlan)
