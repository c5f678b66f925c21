# Writes the help pages: cmake -DSRC=<help sources> -DOUT=<folder> -P MakeHelp.cmake
# topics.txt lists the pages in the order of the contents; de/<page> and en/<page> hold each
# page's body, beginning with its <h1> title. The German pages go to OUT, the English ones to
# OUT/en, each set with its index.htm. The pictures of bilder/ (the window tests' screenshots,
# refreshed by scripts/hilfebilder) go to OUT/bilder, where both sets find them.
cmake_minimum_required(VERSION 3.25)
file(STRINGS "${SRC}/topics.txt" pages REGEX "^[a-z0-9_]+\\.htm$")
set(style "<style>body{font-family:sans-serif;max-width:50em;margin:1em auto;padding:0 1em;line-height:1.4}\
h2{margin-top:1.4em}dt{font-weight:bold;margin-top:.6em}code{background:#eee;padding:0 .2em}\
img{max-width:100%;height:auto;border:1px solid #bbb}table{border-collapse:collapse}td,th{border:1px solid #bbb;padding:.2em .5em;text-align:left;vertical-align:top}</style>")

file(MAKE_DIRECTORY "${OUT}/bilder")
file(GLOB pictures "${SRC}/bilder/*.png")
foreach(picture IN LISTS pictures)
  get_filename_component(name "${picture}" NAME)
  file(COPY_FILE "${picture}" "${OUT}/bilder/${name}" ONLY_IF_DIFFERENT)
endforeach()

foreach(lang de en)
  if(lang STREQUAL "de")
    set(dir "${OUT}")
    set(back "Übersicht")
    set(alle "Alle Seiten der Hilfe")
    set(heading "Tolvane – Hilfe")
  else()
    set(dir "${OUT}/en")
    set(back "Contents")
    set(alle "All pages of the help")
    set(heading "Tolvane – Help")
  endif()
  file(MAKE_DIRECTORY "${dir}")
  set(index "")
  foreach(page IN LISTS pages)
    file(READ "${SRC}/${lang}/${page}" body)
    if(NOT body MATCHES "^<h1>([^<]+)</h1>")
      message(FATAL_ERROR "help page ${lang}/${page}: it must begin with <h1>title</h1>")
    endif()
    string(APPEND index "<li><a href=\"${page}\">${CMAKE_MATCH_1}</a></li>\n")
  endforeach()
  foreach(page IN LISTS pages)
    file(READ "${SRC}/${lang}/${page}" body)
    string(REGEX MATCH "^<h1>([^<]+)</h1>" title "${body}")
    set(title "${CMAKE_MATCH_1}")
    # The contents page ends with the list of every page.
    if(page STREQUAL "inhalt.htm")
      string(APPEND body "\n<h2 id=\"seiten\">${alle}</h2>\n<ul>\n${index}</ul>")
    endif()
    file(WRITE "${dir}/${page}.tmp"
      "<!DOCTYPE html>\n<html lang=\"${lang}\">\n<head><meta charset=\"utf-8\"><title>${title} – Tolvane</title>"
      "${style}</head>\n<body>\n${body}\n<p><a href=\"index.htm\">${back}</a></p>\n</body>\n</html>\n")
    file(COPY_FILE "${dir}/${page}.tmp" "${dir}/${page}" ONLY_IF_DIFFERENT)
    file(REMOVE "${dir}/${page}.tmp")
  endforeach()
  file(WRITE "${dir}/index.htm"
    "<!DOCTYPE html>\n<html lang=\"${lang}\">\n<head><meta charset=\"utf-8\"><title>${heading}</title>${style}</head>\n"
    "<body>\n<h1>${heading}</h1>\n<ul>\n${index}</ul>\n</body>\n</html>\n")
endforeach()
