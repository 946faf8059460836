# The browser page: the program's core and the browser front end built with emscripten into one
# self-contained curvisca.html (the program as embedded WebAssembly, its fonts, the page), and
# nothing of the desktop: no SDL, PNG or GIF. Configure with emcmake and -DCURVISCA_WEB=ON.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "CURVISCA_WEB builds with emscripten: emcmake cmake -DCURVISCA_WEB=ON ...")
endif()

set(CURVISCA_FONT_DIR_DEFAULT "/usr/share/hershey-fonts" CACHE PATH "Folder of the Hershey font files")
set(web_fonts rowmant.jhf rowmans.jhf gothiceng.jhf)

# Size first: the whole page must stay small.
add_compile_options(-Oz)

include(cmake/web-sources.cmake)
set(web_core_sources "")
foreach(folder ${CURVISCA_WEB_FOLDERS})
  file(GLOB sources CONFIGURE_DEPENDS src/${folder}/*.cpp)
  list(APPEND web_core_sources ${sources})
endforeach()
add_library(curvisca_web_core STATIC ${web_core_sources})
target_include_directories(curvisca_web_core PUBLIC src)
# Eigen's FFT is header-only: Debian's headers build for the page as they are.
find_package(Eigen3 3.4 REQUIRED NO_MODULE NO_CMAKE_FIND_ROOT_PATH)
target_link_libraries(curvisca_web_core PRIVATE Eigen3::Eigen)
# The fonts are in the page, at the folder where the program looks for them by default.
target_compile_definitions(curvisca_web_core PRIVATE CURVISCA_FONT_DIR_DEFAULT="${CURVISCA_FONT_DIR_DEFAULT}")

file(GLOB web_sources CONFIGURE_DEPENDS src/web/*.cpp)
list(REMOVE_ITEM web_sources ${PROJECT_SOURCE_DIR}/src/web/page_constants.cpp)
add_library(curvisca_web_objects OBJECT ${web_sources})
target_link_libraries(curvisca_web_objects PUBLIC curvisca_web_core)
add_executable(curvisca_web $<TARGET_OBJECTS:curvisca_web_objects>)
target_link_libraries(curvisca_web PRIVATE curvisca_web_core)
set_target_properties(curvisca_web PROPERTIES OUTPUT_NAME curvisca-program SUFFIX ".js")
# Waits unwind the program's stack to give the browser its thread back. Asyncify would otherwise
# instrument every function that makes an indirect call; the library's own (std::, the C++
# runtime, the table's call helpers) never stand on the stack of a wait, and leaving them out
# keeps the page about a third smaller. Nor do the texts drawn and the keys wanted that the
# device is told of, the key scripts read, or the calls the page makes (curvisca_*).
# A factory (createCurvisca) rather than one global program, so that the page can start the program
# afresh when its address's fragment changes.
set(web_link_options -Oz -sASYNCIFY -sASYNCIFY_REMOVE=@${PROJECT_SOURCE_DIR}/src/web/asyncify-remove.json
  -sMALLOC=emmalloc -sSINGLE_FILE=1 -sENVIRONMENT=web -sINCOMING_MODULE_JS_API=[arguments,preRun]
  -sMODULARIZE=1 -sEXPORT_NAME=createCurvisca
  -sEXPORTED_RUNTIME_METHODS=[stringToUTF8,UTF8ToString] -sFILESYSTEM=1)
foreach(font ${web_fonts})
  list(APPEND web_link_options "--embed-file=${CURVISCA_FONT_DIR_DEFAULT}/${font}@${CURVISCA_FONT_DIR_DEFAULT}/${font}")
  set_property(TARGET curvisca_web APPEND PROPERTY LINK_DEPENDS ${CURVISCA_FONT_DIR_DEFAULT}/${font})
endforeach()
target_link_options(curvisca_web PRIVATE ${web_link_options})
set_property(TARGET curvisca_web APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/src/web/asyncify-remove.json)
# The list of functions that never wait, checked against the program's calls whenever either changes.
set(web_wait_check ${CMAKE_CURRENT_BINARY_DIR}/asyncify-remove.checked)
add_custom_command(OUTPUT ${web_wait_check}
  COMMAND ${CMAKE_COMMAND} -DCOMPILER=${CMAKE_CXX_COMPILER}
    "-DOBJECTS=$<JOIN:$<TARGET_OBJECTS:curvisca_web_objects>,|>|$<TARGET_FILE:curvisca_web_core>" -DLIST=${PROJECT_SOURCE_DIR}/src/web/asyncify-remove.json -DSTAMP=${web_wait_check}
    -P ${PROJECT_SOURCE_DIR}/cmake/web-wait-check.cmake
  DEPENDS curvisca_web_objects curvisca_web_core $<TARGET_OBJECTS:curvisca_web_objects>
    ${PROJECT_SOURCE_DIR}/src/web/asyncify-remove.json ${PROJECT_SOURCE_DIR}/cmake/web-wait-check.cmake
  COMMENT "Checking the page's functions that never wait" VERBATIM)

# The lab's accuracy table as the page's build of the reading makes it, for the browser tests
# (run with node): only when tests are asked for.
if(CURVISCA_TESTS)
  add_executable(curvisca_web_lab_accuracy tests/web/lab_accuracy_main.cpp tests/analysis/lab_accuracy.cpp
    tests/analysis/generated.cpp)
  target_include_directories(curvisca_web_lab_accuracy PRIVATE tests)
  target_link_libraries(curvisca_web_lab_accuracy PRIVATE curvisca_web_core)
  target_link_options(curvisca_web_lab_accuracy PRIVATE -sENVIRONMENT=node -sSINGLE_FILE=1 -sALLOW_MEMORY_GROWTH=1)
endif()

# The values that page.js shares with the program come from its C++: a program of the same
# toolchain prints them as JavaScript, run with node when the page is put together. (The
# emulator that Debian's emcmake names passes node an option that node 20 refuses.)
# It draws the icon with the program's plotter, reading the fonts from the machine's folder.
add_executable(curvisca_page_constants src/web/page_constants.cpp tools/icon.cpp)
target_include_directories(curvisca_page_constants PRIVATE src tools)
target_link_libraries(curvisca_page_constants PRIVATE curvisca_web_core)
target_link_options(curvisca_page_constants PRIVATE -sENVIRONMENT=node -sSINGLE_FILE=1 -sEXIT_RUNTIME=1 -sNODERAWFS=1)
find_program(CURVISCA_NODE node REQUIRED)

set(CURVISCA_WEB_PAGE ${CMAKE_CURRENT_BINARY_DIR}/curvisca.html)
add_custom_command(OUTPUT ${CURVISCA_WEB_PAGE}
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${PROJECT_SOURCE_DIR}/src/web/page.html
    -DPAGE_JS=${PROJECT_SOURCE_DIR}/src/web/page.js -DWEBM_JS=${PROJECT_SOURCE_DIR}/src/web/webm_index.js
    -DPROGRAM_JS=$<TARGET_FILE:curvisca_web>
    -DNODE=${CURVISCA_NODE} -DCONSTANTS_JS=$<TARGET_FILE:curvisca_page_constants>
    -DVERSION=${PROJECT_VERSION} -DOUTPUT=${CURVISCA_WEB_PAGE} -P ${PROJECT_SOURCE_DIR}/cmake/web-page.cmake
  DEPENDS curvisca_web curvisca_page_constants ${web_wait_check} ${PROJECT_SOURCE_DIR}/src/web/page.html
    ${PROJECT_SOURCE_DIR}/src/web/page.js ${PROJECT_SOURCE_DIR}/src/web/webm_index.js ${PROJECT_SOURCE_DIR}/cmake/web-page.cmake
  COMMENT "Putting the page together")
add_custom_target(curvisca_web_page ALL DEPENDS ${CURVISCA_WEB_PAGE})

include(GNUInstallDirs)
install(FILES ${CURVISCA_WEB_PAGE} DESTINATION ${CMAKE_INSTALL_DATADIR}/curvisca/web)
