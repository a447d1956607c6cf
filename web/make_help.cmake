# The page's help: the English and the Russian guide of docs/, turned into
# HTML by cmark-gfm (with the tables of GitHub's Markdown) and put into
# web/help.html. The guides' links to each other lead to the other half of
# the page; a link to another file of docs/ keeps only its text.
#   cmake -DCMARK=cmark-gfm -DSOURCE_DIR=... -DOUTPUT=.../help.html -P make_help.cmake
foreach(language en ru)
  set(guide ${SOURCE_DIR}/docs/how-to-play.md)
  if(language STREQUAL ru)
    set(guide ${SOURCE_DIR}/docs/how-to-play.ru.md)
  endif()
  execute_process(COMMAND ${CMARK} --extension table --to html ${guide}
                  OUTPUT_VARIABLE html RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmark-gfm could not read ${guide}")
  endif()
  string(REPLACE "href=\"how-to-play.ru.md\"" "href=\"#ru\"" html "${html}")
  string(REPLACE "href=\"how-to-play.md\"" "href=\"#en\"" html "${html}")
  string(REGEX REPLACE "<a href=\"[a-z-]+\\.md\">([^<]*)</a>" "\\1" html "${html}")
  string(TOUPPER ${language} upper)
  set(HELP_${upper} "${html}")
endforeach()
configure_file(${SOURCE_DIR}/web/help.html ${OUTPUT} @ONLY)
