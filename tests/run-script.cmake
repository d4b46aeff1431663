# Runs one headless play script in fresh folders. Optional first lines of the script:
#   #! args: --seed 3 --now 2026-05-01T10:00:00.000
#   #! expect-exit: 1
#   #! expect-output: some text that the run must print
#   #! expect-no-output: some text that the run must not print
#   #! then: next/NAME.txt   a next run, in the same folders with the same options, of a
#                            script beside this one (the run after a first run)
file(REMOVE_RECURSE ${WORK})
# Without ASSETS the program finds its assets by itself, as an installed one does.
set(assets_option "")
if(DEFINED ASSETS)
  set(assets_option --assets-dir ${ASSETS})
endif()
file(MAKE_DIRECTORY ${WORK}/data ${WORK}/prefs ${WORK}/pictures)
file(STRINGS ${SCRIPT} header REGEX "^#! ")
set(extra "")
set(want_exit 0)
set(want_output "")
set(unwanted_output "")
set(then "")
foreach(line ${header})
  if(line MATCHES "^#! args: (.*)$")
    separate_arguments(more UNIX_COMMAND "${CMAKE_MATCH_1}")
    list(APPEND extra ${more})
  elseif(line MATCHES "^#! expect-exit: ([0-9]+)")
    set(want_exit ${CMAKE_MATCH_1})
  elseif(line MATCHES "^#! expect-output: (.*)$")
    list(APPEND want_output "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^#! expect-no-output: (.*)$")
    list(APPEND unwanted_output "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^#! then: (.*)$")
    get_filename_component(here ${SCRIPT} DIRECTORY)
    list(APPEND then "${here}/${CMAKE_MATCH_1}")
  else()
    # A header this runner does not know would be skipped without a word: say so instead.
    message(FATAL_ERROR "${SCRIPT}: unknown header line \"${line}\"")
  endif()
endforeach()
execute_process(
  COMMAND ${EXE} --headless --script ${SCRIPT} --data-dir ${WORK}/data --prefs-dir ${WORK}/prefs
          --pictures-dir ${WORK}/pictures ${assets_option} ${extra}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL want_exit)
  message(FATAL_ERROR "script ${SCRIPT} exited with ${rc}, expected ${want_exit}")
endif()
foreach(text ${want_output})
  string(FIND "${out}${err}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "script ${SCRIPT}: output lacks \"${text}\"")
  endif()
endforeach()
foreach(text ${unwanted_output})
  string(FIND "${out}${err}" "${text}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "script ${SCRIPT}: output has \"${text}\"")
  endif()
endforeach()
foreach(next ${then})
  execute_process(
    COMMAND ${EXE} --headless --script ${next} --data-dir ${WORK}/data --prefs-dir ${WORK}/prefs
            --pictures-dir ${WORK}/pictures ${assets_option} ${extra}
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${out}${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "script ${next}, run after ${SCRIPT}, exited with ${rc}")
  endif()
endforeach()
