# Plays one level from the main menu with its walkthrough, as a player would, in a fresh data
# directory where --unlock-all has opened every level. Passes when the complete panel shows
# and nothing was logged as an error on the way (a missing reference is a content fault).
#   cmake -DGAME=... -DCONTENT=... -DDATA=... -DMODE=bridge|road -DLEVEL=N -P PlayLevel.cmake
foreach(name GAME CONTENT DATA MODE LEVEL)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "PlayLevel.cmake needs -D${name}=...")
  endif()
endforeach()

# LEVEL counts from 0, as --play and the walkthroughs' names do; the screen counts from 1.
math(EXPR shown "${LEVEL} + 1")
set(level_name "${MODE} ${LEVEL} (level ${shown} on screen)")
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")

execute_process(
  COMMAND "${GAME}" --headless --play "${MODE}:${LEVEL}" --autoplay --unlock-all
          --content "${CONTENT}" --data-dir "${DATA}" --timeline "${DATA}/timeline.jsonl"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${level_name} was not won (exit ${status}); "
                      "its timeline is ${DATA}/timeline.jsonl")
endif()
file(STRINGS "${DATA}/timeline.jsonl" errors REGEX "\"event\":\"error\"")
if(errors)
  list(GET errors 0 first)
  message(FATAL_ERROR "${level_name} logged errors, the first: ${first}")
endif()
