# Every simulated player, its absences and returns included, replays into the save it played:
# a player that changed the game other than through the model's operations would show here.
foreach(run "greedy;1" "casual;6" "idle;6")
    list(GET run 0 player)
    list(GET run 1 hours)
    execute_process(COMMAND ${SIM} --player ${player} --hours ${hours}
                            --record ${DIR}/${player}.replay --save ${DIR}/${player}.played.json
                    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${player}: exit ${rc}\n${err}")
    endif()
    execute_process(COMMAND ${SIM} --replay ${DIR}/${player}.replay
                            --save ${DIR}/${player}.replayed.json
                    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${player}'s replay: exit ${rc}\n${err}")
    endif()
    file(READ ${DIR}/${player}.played.json played)
    file(READ ${DIR}/${player}.replayed.json replayed)
    if(NOT played STREQUAL replayed)
        message(FATAL_ERROR "${player}: the replay ends elsewhere than the game it recorded")
    endif()
endforeach()
