# Installs Curvisca as a desktop program: the binary, its window module, its menu entry and
# AppStream data, its icons, its manual page and its copyright file. The icons are figures drawn
# by the program's own plotter, so they are made at build time.
add_library(curvisca_icon_lib STATIC tools/icon.cpp tools/icon_svg.cpp)
target_include_directories(curvisca_icon_lib PUBLIC tools)
target_link_libraries(curvisca_icon_lib PUBLIC curvisca_app)
add_executable(curvisca_make_icon tools/make_icon.cpp)
target_link_libraries(curvisca_make_icon PRIVATE curvisca_icon_lib)

# The application's id, which names its menu entry and its AppStream data alike.
set(CURVISCA_APP_ID io.github.curvisca.Curvisca)

set(CURVISCA_ICONS ${CMAKE_CURRENT_BINARY_DIR}/icons)
# The largest as colour indices too, for the window module to show as the window's icon.
set(CURVISCA_ICON_PIXELS ${CMAKE_CURRENT_BINARY_DIR}/generated/icon_pixels.h)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/generated)
add_custom_command(OUTPUT ${CURVISCA_ICONS}/48x48/apps/curvisca.png ${CURVISCA_ICONS}/128x128/apps/curvisca.png
    ${CURVISCA_ICONS}/256x256/apps/curvisca.png ${CURVISCA_ICONS}/scalable/apps/curvisca.svg
    ${CURVISCA_ICON_PIXELS}.drawn
  COMMAND curvisca_make_icon ${CURVISCA_ICONS} ${CURVISCA_ICON_PIXELS}.drawn
  DEPENDS curvisca_make_icon
  COMMENT "Drawing the icons")
# The icon tool links the plotter, so a change to the plotter draws the icons again; the window
# module's header is replaced only when the pixels differ, so that an icon that comes out the
# same does not compile the module again. Checked at every build, which also brings back a
# header that was deleted.
add_custom_target(curvisca_icon ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CURVISCA_ICON_PIXELS}.drawn ${CURVISCA_ICON_PIXELS}
  DEPENDS ${CURVISCA_ICONS}/256x256/apps/curvisca.png ${CURVISCA_ICON_PIXELS}.drawn
  BYPRODUCTS ${CURVISCA_ICON_PIXELS})
target_include_directories(curvisca_desktop PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
add_dependencies(curvisca_desktop curvisca_icon)

# The manual page names the version of project() and its date in NEWS.md; the AppStream data
# lists every release of NEWS.md with its notes, written whenever NEWS.md changes.
configure_file(data/curvisca.6.in curvisca.6 @ONLY)
set(CURVISCA_METAINFO ${CMAKE_CURRENT_BINARY_DIR}/${CURVISCA_APP_ID}.metainfo.xml)
add_custom_command(OUTPUT ${CURVISCA_METAINFO}
  COMMAND ${CMAKE_COMMAND} -DNEWS=${PROJECT_SOURCE_DIR}/NEWS.md
    -DTEMPLATE=${PROJECT_SOURCE_DIR}/data/${CURVISCA_APP_ID}.metainfo.xml.in -DOUTPUT=${CURVISCA_METAINFO}
    -P ${PROJECT_SOURCE_DIR}/cmake/metainfo.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/NEWS.md ${PROJECT_SOURCE_DIR}/data/${CURVISCA_APP_ID}.metainfo.xml.in
    ${PROJECT_SOURCE_DIR}/cmake/metainfo.cmake ${PROJECT_SOURCE_DIR}/cmake/news.cmake
  COMMENT "Writing the AppStream data with the releases of NEWS.md")
add_custom_target(curvisca_metainfo ALL DEPENDS ${CURVISCA_METAINFO})

install(TARGETS curvisca RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS curvisca_desktop LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/curvisca)
install(FILES data/${CURVISCA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CURVISCA_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CURVISCA_ICONS}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/curvisca.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES data/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The web version's page: whatever builds it names the built file in CURVISCA_WEB_HTML, and it is
# installed, as curvisca.html, once it has been built.
if(CURVISCA_WEB_HTML)
  install(FILES ${CURVISCA_WEB_HTML} DESTINATION ${CMAKE_INSTALL_DATADIR}/curvisca/web RENAME curvisca.html OPTIONAL)
endif()
