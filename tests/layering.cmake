# The layers' includes: the engine layer (src/platform) knows nothing of the game, and the
# shared game code (src/core and the folders several scenes share: ads, pop-ups, the painter
# and its buttons, the snapshot) knows no activity.
# Run with -DSOURCE=<the repository's src>.
set(game_folders core dressup makeup nails ring photo[a-z]* album popups ads painting scenes app snapshot)
set(activity_folders dressup makeup nails ring photo[a-z]* album)

set(failures "")
function(check layer)
  string(REPLACE ";" "|" alternatives "${ARGN}")
  file(GLOB_RECURSE files ${SOURCE}/${layer}/*.h ${SOURCE}/${layer}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      # "dressup/X.h", <dressup/X.h> or a way up such as "../dressup/X.h"
      if(line MATCHES "[\"<](\\.\\./)*(${alternatives})/")
        file(RELATIVE_PATH where ${SOURCE} ${file})
        string(STRIP "${line}" line)
        list(APPEND failures "src/${where}: ${line}")
      endif()
    endforeach()
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

check(platform ${game_folders})
foreach(shared core ads popups painting snapshot)
  check(${shared} ${activity_folders})
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Includes across the layers:\n  ${text}")
endif()
message(STATUS "src/platform includes nothing of the game; the shared game code no activity")
