# The Debian package, made by CPack from the install rules so that what `cmake --install` puts in
# place and what the .deb holds cannot drift apart. ./dev deb builds it in build-deb/, configured
# for /usr with Debian's build flags.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME curvisca)
set(CPACK_PACKAGE_CONTACT "Curvisca developers <dev@curvisca.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "draw Lissajous figures and watch them being drawn")
# Lines of at most 80 characters, as a terminal shows them; CPack indents them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Curvisca draws Lissajous figures and lets you watch them being drawn: a point"
  "whose horizontal position is one sine oscillation and whose vertical position"
  "is another traces the curve, while two small markers ride the axes and show"
  "the two oscillations that compose it."
  ""
  "It is driven by the keyboard alone and speaks Italian. A menu offers seven"
  "frequency ratios, four phases of the vertical oscillation, a switch between"
  "wiping the plot and drawing over the earlier figures, and a data-entry screen"
  "for a case of your own. It also runs without a display, typing the keys of a"
  "script and writing the screen as a PNG image, or drawn again as vectors in SVG"
  "or PDF; and it prints tables of figures and worksheets with their answer keys"
  "for the classroom.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/curvisca/curvisca)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries come from dpkg-shlibdeps on the stripped binaries; the fonts are read, not linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# giflib, libsndfile and cairo are loaded only when a recording or a PDF is written or a sound
# file is read, so shlibdeps cannot see them; giflib's version is the one whose calls the
# recorder makes, cairo's the first that dates a PDF as told. The sheets' texts are set in DejaVu
# Sans. The WAV is written by the program itself.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "hershey-fonts-data, fonts-dejavu-core, libgif7 (>= 5.1), libsndfile1, libcairo2 (>= 1.16)")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
# What debhelper would do after the install: strip the binaries, compress the manual page, and
# add the changelog, made from NEWS.md; and the archive's times, the commit's.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb-staging.cmake)
set(CPACK_CURVISCA_SOURCE_DIR ${PROJECT_SOURCE_DIR})
include(CPack)
