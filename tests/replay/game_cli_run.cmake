# The game plays a simulator's recording into its screens: from a saved game, with ten minutes
# away and half a minute of the built-in player, it ends where the simulator did. And the game's
# own recording of half a minute replays in the simulator into the end state it recorded.
function(run what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${what}: exit ${rc}\n${err}")
    endif()
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()

run("a saved game" ${SIM} --autoplay --ticks 600 --save ${DIR}/start.json)
run("the recording" ${SIM} --load ${DIR}/start.json --catchup 600 --autoplay --ticks 300
    --record ${DIR}/half-minute.replay)
string(REGEX REPLACE "^(away[^\n]*\n)*catch-up[^\n]*\n" "" simulated "${out}")
run("the game's replay" ${PURRO} --headless --size 390x844 --replay ${DIR}/half-minute.replay
    --load ${DIR}/start.json)
if(NOT err MATCHES "PURRO_REPLAY 300 ticks, as recorded")
    message(FATAL_ERROR "the game did not replay as recorded:\n${err}")
endif()
if(NOT out STREQUAL simulated)
    message(FATAL_ERROR "the game ends elsewhere than the simulator:\n${out}${simulated}")
endif()
message(STATUS "${out}")

# A recording that says an accepted tap was refused: the game says where it went otherwise.
file(READ ${DIR}/half-minute.replay text)
string(REGEX REPLACE "\n([0-9]+ Hit [0-9]+)\n" "\n\\1 refused\n" text "${text}")
file(WRITE ${DIR}/tampered.replay "${text}")
execute_process(COMMAND ${PURRO} --headless --size 390x844 --replay ${DIR}/tampered.replay
                        --load ${DIR}/start.json
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "Replay: line [0-9]+: tick [0-9]+: Hit [0-9]+ was refused when recorded, accepted now")
    message(FATAL_ERROR "the game took a tampered recording (exit ${rc}):\n${err}")
endif()

file(REMOVE_RECURSE ${DIR}/game-data)
run("the game's recording" ${PURRO} --headless --size 390x844 --frames 400 --fixed-dt 0.1
    --data-dir ${DIR}/game-data --record ${DIR}/game.replay)
file(STRINGS ${DIR}/game.replay ended REGEX "^end [1-9][0-9]* ")
if(NOT ended)
    message(FATAL_ERROR "the game's recording has no end, or no ticks")
endif()
run("the simulator's replay of the game's recording" ${SIM} --replay ${DIR}/game.replay)
