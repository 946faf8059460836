# Puts the page together: the template with the page's script and the program's inlined, so
# that one file holds everything. cmake -DTEMPLATE= -DPAGE_JS= -DPROGRAM_JS= -DVERSION= -DOUTPUT= -P
file(READ ${PAGE_JS} CURVISCA_PAGE_JS)
file(READ ${PROGRAM_JS} CURVISCA_PROGRAM_JS)
string(FIND "${CURVISCA_PROGRAM_JS}" "</script" inside)
if(NOT inside EQUAL -1)
  message(FATAL_ERROR "${PROGRAM_JS} holds </script and cannot be inlined")
endif()
set(CURVISCA_VERSION ${VERSION})
configure_file(${TEMPLATE} ${OUTPUT}.tmp @ONLY)
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
