# Writes a release's notes: its entry in NEWS.md, as written there.
# cmake -DNEWS= -DVERSION= -DOUTPUT= -P
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/news.cmake)
curvisca_read_news(${NEWS} news)
if(NOT VERSION IN_LIST news_VERSIONS)
  message(FATAL_ERROR "${NEWS} has no entry for version ${VERSION}")
endif()
file(WRITE ${OUTPUT}.tmp "${news_${VERSION}_TEXT}")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
