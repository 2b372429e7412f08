# The built-in player's six hours, recorded, then replayed: both end in the same save document,
# byte for byte.
execute_process(COMMAND ${SIM} --autoplay --ticks 216000 --record ${DIR}/six-hours.replay
                        --save ${DIR}/autoplay.json
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "autoplay: exit ${rc}\n${err}")
endif()
execute_process(COMMAND ${SIM} --replay ${DIR}/six-hours.replay --save ${DIR}/replayed.json
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "replay: exit ${rc}\n${err}")
endif()
file(READ ${DIR}/autoplay.json played)
file(READ ${DIR}/replayed.json replayed)
if(NOT played STREQUAL replayed)
    message(FATAL_ERROR "the replay ends elsewhere than the autoplay run")
endif()
file(STRINGS ${DIR}/six-hours.replay lines)
list(LENGTH lines count)
message(STATUS "${count} lines replayed into the same state")
