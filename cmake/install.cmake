# Installs Curvisca as a desktop program: the binary, its menu entry, its icons and its manual page.
# The icons are figures drawn by the program's own plotter, so they are made at build time.
add_library(curvisca_icona_lib STATIC tools/disegnaicona.cpp tools/icon_svg.cpp)
target_include_directories(curvisca_icona_lib PUBLIC tools)
target_link_libraries(curvisca_icona_lib PUBLIC curvisca_lib)
add_executable(curvisca_icona tools/icona.cpp)
target_link_libraries(curvisca_icona PRIVATE curvisca_icona_lib)

set(CURVISCA_ICONS ${CMAKE_CURRENT_BINARY_DIR}/icons)
add_custom_command(OUTPUT ${CURVISCA_ICONS}/48x48/apps/curvisca.png ${CURVISCA_ICONS}/128x128/apps/curvisca.png
    ${CURVISCA_ICONS}/256x256/apps/curvisca.png ${CURVISCA_ICONS}/scalable/apps/curvisca.svg
  COMMAND curvisca_icona ${CURVISCA_ICONS}
  DEPENDS curvisca_icona
  COMMENT "Drawing the icons")
add_custom_target(curvisca_icon ALL DEPENDS ${CURVISCA_ICONS}/256x256/apps/curvisca.png)

install(TARGETS curvisca RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS curvisca_window LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/curvisca)
install(FILES data/curvisca.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${CURVISCA_ICONS}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES data/curvisca.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
