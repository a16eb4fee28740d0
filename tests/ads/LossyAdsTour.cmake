# Plays every level of both modes from a fresh data directory with test ads off, so the
# game's own ad units meet a lossy network: loads that do not fill, units the network refuses,
# shows that fail and closes that come late. Passes when every level is won, those faults did
# happen, and no published test unit was asked for.
#   cmake -DGAME=... -DCONTENT=... -DNETWORK=... -DWORK=... -P LossyAdsTour.cmake
foreach(name GAME CONTENT NETWORK WORK)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "LossyAdsTour.cmake needs -D${name}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(COPY "${CONTENT}/" DESTINATION "${WORK}/content")
set(menu_file "${WORK}/content/scenes/MainMenu.json")
file(READ "${menu_file}" menu)
string(REGEX MATCHALL "\"ShowTestAds\": true" switches "${menu}")
list(LENGTH switches count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${CONTENT}/scenes/MainMenu.json: expected one \"ShowTestAds\": true "
                      "on the ad manager, found ${count}")
endif()
string(REPLACE "\"ShowTestAds\": true" "\"ShowTestAds\": false" menu "${menu}")
file(WRITE "${menu_file}" "${menu}")

set(timeline "${WORK}/timeline.jsonl")
execute_process(
  COMMAND "${GAME}" --headless --all-levels --autoplay --content "${WORK}/content"
          --data-dir "${WORK}/data" --ad-network "${NETWORK}" --timeline "${timeline}"
  OUTPUT_VARIABLE report
  RESULT_VARIABLE status)
message("${report}")
if(NOT status EQUAL 0 OR NOT report MATCHES "levels won: ([0-9]+)/([0-9]+)"
   OR NOT CMAKE_MATCH_1 EQUAL CMAKE_MATCH_2)
  message(FATAL_ERROR "not every level was won on the lossy network (exit ${status}); "
                      "the timeline is ${timeline}")
endif()

# The network really was lossy, and only the game's own units were asked for.
foreach(reason "no ad to show" "does not serve ad unit" "could not be put on screen")
  file(STRINGS "${timeline}" seen REGEX "\"event\":\"ad-failed\".*${reason}")
  if(NOT seen)
    message(FATAL_ERROR "no ad failed with \"${reason}\"; the network was not lossy enough "
                        "(${timeline})")
  endif()
endforeach()
file(STRINGS "${timeline}" closed REGEX "\"event\":\"ad-closed\"")
if(NOT closed)
  message(FATAL_ERROR "no full-screen ad was shown and closed (${timeline})")
endif()
file(STRINGS "${timeline}" test_units REGEX "\"event\":\"ad-request\".*ca-app-pub-3940256099942544")
if(test_units)
  list(GET test_units 0 first)
  message(FATAL_ERROR "a published test unit was requested with test ads off: ${first}")
endif()
