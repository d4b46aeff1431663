# Lays out the page's assets: every file under OUT/assets (fetched on demand); under FIRST (the
# page's first package) also the small files the game reads at start and the interface's own
# pictures (buttons, panels, particles, the ad stand-in's) and the scenes' backgrounds, which the
# scenes take at once as they are built; and
# OUT/assets/files.txt naming the other pictures and the sounds, which the page fetches in the
# background after the first frame.
file(GLOB_RECURSE all RELATIVE ${ASSETS} ${ASSETS}/*)
list(SORT all)
file(REMOVE_RECURSE ${FIRST})
set(list_text "")
set(first_text "")
foreach(f ${all})
  if(f STREQUAL "files.txt")
    continue()
  endif()
  get_filename_component(dir ${f} DIRECTORY)
  file(COPY ${ASSETS}/${f} DESTINATION ${OUT}/assets/${dir})
  if(f MATCHES "\\.(png|wav)$" AND NOT f MATCHES "^(UI|Particles|Ads|Backgrounds)/")
    string(APPEND list_text "${f}\n")
  else()
    file(COPY ${ASSETS}/${f} DESTINATION ${FIRST}/${dir})
    file(MD5 ${ASSETS}/${f} sum)
    string(APPEND first_text "${sum} ${f}\n")
  endif()
endforeach()
file(WRITE ${OUT}/assets/files.txt.new "${list_text}")
file(COPY_FILE ${OUT}/assets/files.txt.new ${OUT}/assets/files.txt ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}/assets/files.txt.new)
# What the first package holds: the page is linked again when it changes.
file(WRITE ${FIRST}.txt.new "${first_text}")
file(COPY_FILE ${FIRST}.txt.new ${FIRST}.txt ONLY_IF_DIFFERENT)
file(REMOVE ${FIRST}.txt.new)
