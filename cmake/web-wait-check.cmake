# Checks the page's list of functions that never wait (src/web/asyncify-remove.json): asyncify
# leaves them uninstrumented, and one that a wait stands beneath fails only in the browser, when
# the wait comes. The program is linked once more with asyncify's advice, taking direct calls
# only (virtual calls would mark every function that makes one), and no function that can reach
# a wait that way may match the list. Writes STAMP when it holds.
# cmake -DCOMPILER= -DOBJECTS="object|...|library" -DLIST= -DSTAMP= -P
string(REPLACE "|" ";" objects "${OBJECTS}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env BINARYEN_CORES=1
    ${COMPILER} -Oz ${objects} -sASYNCIFY -sASYNCIFY_ADVISE -sASYNCIFY_IGNORE_INDIRECT -o ${STAMP}.js
  OUTPUT_VARIABLE advice ERROR_VARIABLE advice RESULT_VARIABLE linked)
if(NOT linked EQUAL 0)
  message(FATAL_ERROR "the page's wait check could not link the program:\n${advice}")
endif()
file(READ ${LIST} patterns)
string(REGEX MATCHALL "\"[^\"]+\"" patterns "${patterns}")
string(REPLACE "\n" ";" lines "${advice}")
set(faults "")
foreach(line ${lines})
  if(NOT line MATCHES "^\\[asyncify\\] (.+) can change the state")
    continue()
  endif()
  # Names come escaped, \28 for '(' and so on.
  set(name "${CMAKE_MATCH_1}")
  foreach(code 20 26 28 29 2a 2c 3c 3e)
    math(EXPR value "0x${code}")
    string(ASCII ${value} character)
    string(REPLACE "\\${code}" "${character}" name "${name}")
  endforeach()
  foreach(pattern ${patterns})
    string(REGEX REPLACE "^\"|\"$" "" pattern "${pattern}")
    string(REGEX REPLACE "([][.+?^$(){}|\\\\])" "\\\\\\1" regex "${pattern}")
    string(REPLACE "*" ".*" regex "${regex}")
    if(name MATCHES "^${regex}$")
      string(APPEND faults "\n  ${name} (listed as ${pattern}) can wait")
    endif()
  endforeach()
endforeach()
file(REMOVE ${STAMP}.js ${STAMP}.wasm)
if(NOT faults STREQUAL "")
  message(FATAL_ERROR "${LIST} lists functions that never wait, but these reach a wait:${faults}\n"
    "Take them off the list, or move the wait out from under them.")
endif()
file(WRITE ${STAMP} "")
