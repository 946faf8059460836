# Writes the AppStream data with the releases of NEWS.md, so that a software centre shows the
# notes NEWS.md holds. cmake -DNEWS= -DTEMPLATE= -DOUTPUT= -P
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/news.cmake)
curvisca_read_news(${NEWS} news)
curvisca_news_appstream(news CURVISCA_RELEASES)
configure_file(${TEMPLATE} ${OUTPUT}.tmp @ONLY)
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
