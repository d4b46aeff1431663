# The layers' includes: the engine layer (src/platform) knows nothing of the game; the shared
# game code (src/core and the folders several scenes share) knows no activity; and src/core
# knows no ad, pop-up or snapshot, nor do the ads know a pop-up or the snapshot: they reach
# each other through what src/core declares (AdHooks, BackKeyRules, the transitions' events,
# PlayerAge), filled in where the game is set up.
# Run with -DSOURCE=<the repository's src>.
#
# The folders are found, not listed: beside the engine layer, the program's own (app) and the
# scene builders (scenes), a folder of src/ is shared when it is named here and an activity
# otherwise, so a new activity's folder is checked without a word here.
cmake_minimum_required(VERSION 3.25)  # IN_LIST in script mode
set(shared_folders core ads popups painting snapshot)

file(GLOB entries LIST_DIRECTORIES true RELATIVE ${SOURCE} ${SOURCE}/*)
set(game_folders "")
set(activity_folders "")
foreach(entry ${entries})
  if(NOT IS_DIRECTORY ${SOURCE}/${entry} OR entry STREQUAL "platform")
    continue()
  endif()
  list(APPEND game_folders ${entry})
  if(NOT entry IN_LIST shared_folders AND NOT entry MATCHES "^(app|scenes)$")
    list(APPEND activity_folders ${entry})
  endif()
endforeach()
foreach(shared ${shared_folders})
  if(NOT IS_DIRECTORY ${SOURCE}/${shared})
    message(FATAL_ERROR "The shared folder src/${shared} is gone; take it from the list of shared folders")
  endif()
endforeach()

set(failures "")
function(check layer)
  if(NOT ARGN)
    return()
  endif()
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
foreach(shared ${shared_folders})
  check(${shared} ${activity_folders})
endforeach()
check(core ads popups snapshot)
check(ads popups snapshot)

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Includes across the layers:\n  ${text}")
endif()
list(JOIN activity_folders ", " activities)
message(STATUS "src/platform includes nothing of the game; the shared game code no activity (${activities}); "
               "src/core no ad, pop-up or snapshot, the ads no pop-up or snapshot")
