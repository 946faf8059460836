# Writes the manual page as HTML with groff, dated at the commit rather than when it runs.
# cmake -DSOURCE_DIR= -DINPUT= -DOUTPUT= -P
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/source-date.cmake)
curvisca_source_date_epoch(${SOURCE_DIR} epoch)
if(epoch)
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
execute_process(COMMAND groff -ww -man -Thtml ${INPUT} OUTPUT_FILE ${OUTPUT}.tmp ERROR_VARIABLE warnings
  COMMAND_ERROR_IS_FATAL ANY)
if(warnings)
  message(FATAL_ERROR "groff warns about ${INPUT}:\n${warnings}")
endif()
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
