# Installs Curvisca as a desktop program: the binary, its menu entry, its icon and its manual page.
# The icon is a figure drawn by the program's own plotter, so it is made at build time.
add_library(curvisca_icona_lib STATIC tools/disegnaicona.cpp)
target_include_directories(curvisca_icona_lib PUBLIC tools)
target_link_libraries(curvisca_icona_lib PUBLIC curvisca_app)
add_executable(curvisca_icona tools/icona.cpp)
target_link_libraries(curvisca_icona PRIVATE curvisca_icona_lib)

set(CURVISCA_ICON ${CMAKE_CURRENT_BINARY_DIR}/curvisca.png)
# The same picture as colour indices, for the window module to show as the window's icon.
set(CURVISCA_ICON_PIXELS ${CMAKE_CURRENT_BINARY_DIR}/generated/icon_pixels.h)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/generated)
add_custom_command(OUTPUT ${CURVISCA_ICON} ${CURVISCA_ICON_PIXELS}
  COMMAND curvisca_icona ${CURVISCA_ICON} ${CURVISCA_ICON_PIXELS}
  DEPENDS curvisca_icona
  COMMENT "Drawing the icon")
add_custom_target(curvisca_icon ALL DEPENDS ${CURVISCA_ICON} ${CURVISCA_ICON_PIXELS})
target_include_directories(curvisca_desktop PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
add_dependencies(curvisca_desktop curvisca_icon)

install(TARGETS curvisca RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS curvisca_desktop LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/curvisca)
install(FILES data/curvisca.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CURVISCA_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES data/curvisca.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
