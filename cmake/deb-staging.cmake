# Run by CPack on the staged /usr tree before it becomes the .deb, to do what debhelper does:
# strips the binaries as dh_strip does, writes the changelog, and compresses it and the manual
# page with gzip -9n. It also gives CPack the commit's time, which CPack then writes as every
# time in the archive, so that two builds of one commit make the same package.
cmake_minimum_required(VERSION 3.25)
include(${CPACK_CURVISCA_SOURCE_DIR}/cmake/source-date.cmake)
include(${CPACK_CURVISCA_SOURCE_DIR}/cmake/news.cmake)
curvisca_source_date_epoch(${CPACK_CURVISCA_SOURCE_DIR} epoch)
if(epoch)
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()

set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr)
set(doc ${usr}/share/doc/${CPACK_PACKAGE_NAME})

function(run)
  execute_process(COMMAND ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# The window module keeps only the symbols it links by; the .comment and .note sections go.
set(strip strip --remove-section=.comment --remove-section=.note)
run(${strip} ${usr}/bin/curvisca)
file(GLOB_RECURSE modules ${usr}/lib/*.so)
foreach(module ${modules})
  run(${strip} --strip-unneeded ${module})
endforeach()

run(gzip -9nf ${usr}/share/man/man6/curvisca.6)

# A native package's changelog: NEWS.md's entries, each dated at its release.
curvisca_read_news(${CPACK_CURVISCA_SOURCE_DIR}/NEWS.md news)
curvisca_news_changelog(news ${CPACK_PACKAGE_NAME} "${CPACK_PACKAGE_CONTACT}" changelog)
file(WRITE ${doc}/changelog "${changelog}")
run(gzip -9nf ${doc}/changelog)
