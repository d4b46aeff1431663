# Installs the build into a fresh prefix, checks that every file lands where a desktop expects
# it, and that the installed game finds its assets next to itself, run from elsewhere.
if(NOT IS_DIRECTORY "${ASSETS}")
  # The test reads this line as "skipped".
  message(FATAL_ERROR "No generated assets in ${ASSETS} yet: nothing to install")
endif()
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${err}")
endif()

foreach(f games/wedding
          share/applications/${IDENTIFIER}.desktop
          share/metainfo/${IDENTIFIER}.metainfo.xml
          share/icons/hicolor/48x48/apps/${IDENTIFIER}.png
          share/icons/hicolor/64x64/apps/${IDENTIFIER}.png
          share/icons/hicolor/128x128/apps/${IDENTIFIER}.png
          share/icons/hicolor/256x256/apps/${IDENTIFIER}.png
          share/icons/hicolor/scalable/apps/${IDENTIFIER}.svg)
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
if(NOT IS_DIRECTORY "${PREFIX}/share/games/wedding-makeover/Catalogues")
  message(FATAL_ERROR "the assets are not installed")
endif()

# The launcher entry, metadata and icons together, as a software centre would read them.
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net "${PREFIX}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the installed tree does not validate:\n${out}")
  endif()
endif()

file(MAKE_DIRECTORY "${PREFIX}/elsewhere")
execute_process(COMMAND "${PREFIX}/games/wedding" --headless --data-dir "${PREFIX}/elsewhere/data"
                        --prefs-dir "${PREFIX}/elsewhere/prefs" --seed 1
                WORKING_DIRECTORY "${PREFIX}/elsewhere" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out
                TIMEOUT 120)
# The log file says where the assets came from (the terminal has only problems).
set(log "")
if(EXISTS "${PREFIX}/elsewhere/data/wedding.log")
  file(READ "${PREFIX}/elsewhere/data/wedding.log" log)
endif()
string(FIND "${log}" "assets in ${PREFIX}/share/games/wedding-makeover\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the installed game did not take the installed assets (exit ${rc}):\n${out}\n${log}")
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game failed (exit ${rc}):\n${out}")
endif()
