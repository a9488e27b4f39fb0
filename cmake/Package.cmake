# The Debian package, built by CPack's DEB generator from what the install
# rule (cmake/Install.cmake) puts under /usr: scripts/package configures a
# release build and runs cpack, which writes vorlan_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorlan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vorlan developers")
set(CPACK_PACKAGE_CONTACT "Vorlan developers <vorlan@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D table football against eight computer opponents")
set(CPACK_PACKAGE_DESCRIPTION "Vorlan is a single-player table-football (foosball) game. You turn and
shift the rods of your team with the mouse or a gamepad and play to five
goals against eight computer opponents of rising strength; each one becomes
playable once you have beaten the one before. There is also free practice,
per-profile settings, help pages and a list of the ten best achievements.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The libraries the game links come from dpkg-shlibdeps. SDL opens the GL
# library itself (libGL.so.1 for GLX, libEGL.so.1 on Wayland), and the GL
# libraries pick Mesa's drivers at run time, so no tool can see these: without
# them a fresh system's game stops with "Failed loading libGL.so.1".
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libglx-mesa0, libegl1, libegl-mesa0, libgl1-mesa-dri")
# On a Wayland desktop without server-side decorations SDL draws the window's
# title bar through libdecor, which needs one of its plugins; without it the
# window has no title bar. Recommended, not needed: the game runs without.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libdecor-0-plugin-1-cairo | libdecor-0-plugin-1")
# No maintainer scripts: the package only places files, so purging it removes
# everything it brought; the player's files stay in their home folder.

include(CPack)
