# Puts the page together: the template with the page's script and the program's inlined, so
# that one file holds everything, and into the page's script the program's own values, as
# CONSTANTS_JS prints them when NODE runs it.
# cmake -DTEMPLATE= -DPAGE_JS= -DPROGRAM_JS= -DNODE= -DCONSTANTS_JS= -DVERSION= -DOUTPUT= -P
execute_process(COMMAND ${NODE} ${CONSTANTS_JS} OUTPUT_VARIABLE constants RESULT_VARIABLE printed)
if(NOT printed EQUAL 0 OR constants STREQUAL "")
  message(FATAL_ERROR "${CONSTANTS_JS} printed no constants (${printed})")
endif()
file(READ ${PAGE_JS} CURVISCA_PAGE_JS)
set(marker "/* @CURVISCA_PAGE_CONSTANTS@ */")
string(FIND "${CURVISCA_PAGE_JS}" "${marker}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PAGE_JS} has no ${marker} for the program's constants")
endif()
# Indented as the marker stands.
string(STRIP "${constants}" constants)
string(REPLACE "\n" "\n  " constants "${constants}")
string(REPLACE "${marker}" "${constants}" CURVISCA_PAGE_JS "${CURVISCA_PAGE_JS}")
file(READ ${PROGRAM_JS} CURVISCA_PROGRAM_JS)
string(FIND "${CURVISCA_PROGRAM_JS}" "</script" inside)
if(NOT inside EQUAL -1)
  message(FATAL_ERROR "${PROGRAM_JS} holds </script and cannot be inlined")
endif()
set(CURVISCA_VERSION ${VERSION})
configure_file(${TEMPLATE} ${OUTPUT}.tmp @ONLY)
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
