# Records the golden replays again with the built-in player, and their start and end states:
#   cmake --build build --target replay-goldens
# Run it when a rule change moves them on purpose, and commit what it writes.
function(sim)
    execute_process(COMMAND ${SIM} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "purro-sim ${ARGN}: exit ${rc}\n${err}")
    endif()
    message(STATUS "purro-sim ${ARGN}\n  ${out}")
endfunction()

set(G ${DIR})
# A new game's first five minutes.
sim(--autoplay --ticks 3000 --record ${G}/new-game.replay --save ${G}/new-game.end.json)
# Twenty minutes in: ten minutes away, then five of taps, purchases and rivals.
sim(--autoplay --ticks 12000 --save ${G}/mid-game.start.json)
sim(--load ${G}/mid-game.start.json --catchup 600 --autoplay --ticks 3000
    --record ${G}/mid-game.replay --save ${G}/mid-game.end.json)
# A minute before the built-in player first moves market, then two minutes across the move.
sim(--autoplay --ticks 72000 --record ${G}/first-hours.replay)
file(STRINGS ${G}/first-hours.replay moves REGEX "^[0-9]+ ChangeMarket$")
file(REMOVE ${G}/first-hours.replay)
if(NOT moves)
    message(FATAL_ERROR "the built-in player no longer moves market in two hours")
endif()
list(GET moves 0 move)
string(REGEX REPLACE " .*" "" move "${move}")
math(EXPR before "${move} - 600")
sim(--autoplay --ticks ${before} --save ${G}/market-move.start.json)
sim(--load ${G}/market-move.start.json --autoplay --ticks 1200
    --record ${G}/market-move.replay --save ${G}/market-move.end.json)
