# The layers' includes: the engine layer (src/platform) knows nothing of the game; the shared
# game code (src/core and the folders several scenes share: ads, pop-ups, the painter and its
# buttons, the snapshot) knows no activity; and src/core knows no ad, pop-up or snapshot, nor do
# the ads know a pop-up or the snapshot: they reach each other through what src/core declares
# (AdHooks, BackKeyRules, the transitions' events, PlayerAge), filled in where the game is set up.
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
check(core ads popups snapshot)
check(ads popups snapshot)

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Includes across the layers:\n  ${text}")
endif()
message(STATUS "src/platform includes nothing of the game; the shared game code no activity; src/core no ad, pop-up or snapshot, the ads no pop-up or snapshot")
