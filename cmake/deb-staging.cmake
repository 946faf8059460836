# Run by CPack on the staged /usr tree before it becomes the .deb, to do what debhelper does:
# strips the binaries as dh_strip does, and compresses the manual page and the changelog with
# gzip -9n, so that the package is reproducible.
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

# A native package's changelog: one entry for the version, dated at its release.
execute_process(COMMAND date -u -R -d "${CPACK_CURVISCA_RELEASE_DATE}" OUTPUT_VARIABLE released
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
file(WRITE ${doc}/changelog
  "${CPACK_PACKAGE_NAME} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium\n\n"
  "  * Release ${CPACK_PACKAGE_VERSION}.\n\n"
  " -- ${CPACK_PACKAGE_CONTACT}  ${released}\n")
run(gzip -9nf ${doc}/changelog)
