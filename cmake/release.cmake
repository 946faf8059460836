# The release's files beside the package and the page, which ./dev release gathers into dist/:
# the manual page as HTML, made from the page the package installs, and the release's notes,
# its entry in NEWS.md. Written whenever they are asked for, since the HTML carries the time of
# the last commit, which no file here shows to change.
set(CURVISCA_MANUAL_HTML ${CMAKE_CURRENT_BINARY_DIR}/curvisca.6.html)
set(CURVISCA_RELEASE_NOTES ${CMAKE_CURRENT_BINARY_DIR}/curvisca-${PROJECT_VERSION}-notes.md)
add_custom_target(curvisca_release_files
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DINPUT=${CMAKE_CURRENT_BINARY_DIR}/curvisca.6
    -DOUTPUT=${CURVISCA_MANUAL_HTML} -P ${PROJECT_SOURCE_DIR}/cmake/manual-html.cmake
  COMMAND ${CMAKE_COMMAND} -DNEWS=${PROJECT_SOURCE_DIR}/NEWS.md -DVERSION=${PROJECT_VERSION}
    -DOUTPUT=${CURVISCA_RELEASE_NOTES} -P ${PROJECT_SOURCE_DIR}/cmake/release-notes.cmake
  BYPRODUCTS ${CURVISCA_MANUAL_HTML} ${CURVISCA_RELEASE_NOTES}
  COMMENT "Writing the manual as HTML and the release's notes")
