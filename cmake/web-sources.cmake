# The folders of src/ that the browser page is built from, beside src/web: cmake/web.cmake builds
# them, and the browser test builds the page again only when a file of these has changed.
set(CURVISCA_WEB_FOLDERS draw platform surface sound analysis curves vector figure window keys numbers screens startup
  exploration quiz sheets)
