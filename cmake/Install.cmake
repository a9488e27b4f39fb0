# What `cmake --install` puts under its prefix, laid out the way a Linux
# distribution expects a game:
#   bin/vorlan                         the game
#   share/vorlan/resources/            the data tree, exactly the five folders
#                                      the resource cache and the window icon
#                                      read from (the game finds it from its
#                                      own bin/ folder, so a moved prefix works)
#   share/doc/vorlan/FONT-LICENSE.txt  the licence of the DejaVu letter shapes
#                                      in our fonts and pictures; the game never
#                                      reads it, but it travels with the data
include(GNUInstallDirs)

install(TARGETS vorlan RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Listed by folder rather than copying resources/ whole, so that nothing a
# generator leaves beside the data ends up installed.
set(VORLAN_DATA_FOLDERS effects models precalc sounds textures)
foreach(folder ${VORLAN_DATA_FOLDERS})
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/${folder}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/vorlan/resources)
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/resources/FONT-LICENSE.txt
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vorlan)
