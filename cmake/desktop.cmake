# The program as a desktop installs it: the window icon and the icon
# theme's PNG files drawn from the demo title picture, the demo world, the
# manual pages from the programs' own --help, the desktop entry and the
# AppStream metainfo; then what cmake --install and the Debian package take.
include(GNUInstallDirs)

set(DESKTOP_DIR ${CMAKE_SOURCE_DIR}/desktop)
set(ICON_THEME_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(WINDOW_ICON_INC ${CMAKE_BINARY_DIR}/generated/window_icon.inc)
add_executable(makeicons tools/makeicons.cpp)
target_link_libraries(makeicons PRIVATE macrogame_tools)
add_custom_command(
  OUTPUT ${WINDOW_ICON_INC}
  COMMAND makeicons ${ICON_THEME_DIR} ${WINDOW_ICON_INC}
  DEPENDS makeicons
  COMMENT "Drawing the icons from the demo title picture")
target_sources(macrogame PRIVATE shell/window_icon.cpp ${WINDOW_ICON_INC})

# The demo world, which play mode copies into a new user's world. The
# installed program finds it relative to its own directory (the prefix can
# be anywhere, a scratch root too); the build's, in share/ beside it.
set(DEMO_WORLD_DIR ${CMAKE_BINARY_DIR}/share/macrogame)
file(RELATIVE_PATH DEMO_WORLD_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/macrogame)
target_compile_definitions(macrogame_core PRIVATE MACROGAME_INSTALLED_WORLD="${DEMO_WORLD_FROM_BIN}")
set(DEMO_WORLD_STAMP ${CMAKE_BINARY_DIR}/share/macrogame.stamp)
add_custom_command(
  OUTPUT ${DEMO_WORLD_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${DEMO_WORLD_DIR}
  COMMAND makeworld ${DEMO_WORLD_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${DEMO_WORLD_STAMP}
  DEPENDS makeworld
  COMMENT "Writing the demo world")
add_custom_target(demo_world ALL DEPENDS ${DEMO_WORLD_STAMP})

# Manual pages from each program's --help and --version, with the pages
# they refer to (desktop/man/PAGE.h2m), compressed as distributions install
# them; without help2man they are left out. The first line tells man to read
# the page as UTF-8 (the screens' Russian words).
find_program(HELP2MAN help2man)
set(MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(MAN_PAGES)
function(add_manual_page target page section summary)
  set(page_file ${MAN_DIR}/${page}.${section})
  add_custom_command(
    OUTPUT ${page_file}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MAN_DIR}
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8
            ${HELP2MAN} --locale=C.UTF-8 --no-info --no-discard-stderr --section=${section} --name=${summary}
            --include=${DESKTOP_DIR}/man/${page}.h2m --output=${page_file} $<TARGET_FILE:${target}>
    COMMAND sed -i "1i '\\\\\" -*- coding: UTF-8 -*-" ${page_file}
    COMMAND gzip -9nf ${page_file}
    DEPENDS ${target} ${DESKTOP_DIR}/man/${page}.h2m
    COMMENT "Manual page ${page}(${section})"
    VERBATIM)
  install(FILES ${page_file}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  set(MAN_PAGES ${MAN_PAGES} ${page_file}.gz PARENT_SCOPE)
endfunction()
if(HELP2MAN)
  add_manual_page(macrogame macrogame 6 "a macroeconomic business game")
  add_manual_page(macrogame-data macrogame-data 1 "the data of macrogame as CSV files, and a check of a world")
  add_manual_page(makeworld macrogame-makeworld 1 "write the demo world of macrogame")
  add_custom_target(manual_pages ALL DEPENDS ${MAN_PAGES})
else()
  message(STATUS "help2man not found: the manual pages are not built")
endif()

# The world maker is named for what it belongs to among the programs of
# bin/; build/makeworld stays, as a link, for the scripts that run it.
set_target_properties(makeworld PROPERTIES OUTPUT_NAME macrogame-makeworld)
add_custom_command(TARGET makeworld POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E create_symlink macrogame-makeworld ${CMAKE_BINARY_DIR}/makeworld)
install(TARGETS macrogame macrogame-data makeworld RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${DEMO_WORLD_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/macrogame)
install(DIRECTORY ${ICON_THEME_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${DESKTOP_DIR}/org.macrogame.macrogame.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DESKTOP_DIR}/org.macrogame.macrogame.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
configure_file(${DESKTOP_DIR}/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.gz
  COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/doc/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog)
add_custom_target(package_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog.gz)
install(FILES ${DESKTOP_DIR}/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz ${CMAKE_SOURCE_DIR}/README.md
              ${CMAKE_SOURCE_DIR}/docs/how-to-play.md ${CMAKE_SOURCE_DIR}/docs/how-to-play.ru.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(cmake/package.cmake)
