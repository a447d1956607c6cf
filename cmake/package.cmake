# The Debian package (cpack -G DEB): everything cmake --install puts under
# /usr, the run-time dependencies found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME macrogame)
set(CPACK_PACKAGE_VENDOR "macrogame developers")
set(CPACK_PACKAGE_CONTACT "macrogame developers <developers@macrogame.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "macroeconomic business game in Russian")
set(CPACK_PACKAGE_DESCRIPTION
  "The player is the President of a country and plays presidential cycles of
48 months from January 1993: each month he sets taxes, government spending
and the monetary instruments, and watches the economy answer in eleven
national-accounts reports, graphs of 22 indicators and a rating. The
screens are in Russian, drawn as on a 640x350 EGA display.
.
The package holds the game, a demo world, macrogame-data (the reports and
graphs out to CSV files, and a check of a world's files) and the world
maker.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
