# A replay that goes otherwise than recorded says on which line and at which tick, exits 1, and
# leaves no state behind: no --save file, nothing in --data-dir.
set(zeros "0000000000000000000000000000000000000000000000000000000000000000")

function(expect_failure what expect)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
    if(NOT rc EQUAL 1 OR NOT err MATCHES "${expect}")
        message(FATAL_ERROR "${what}: exit ${rc}, expected 1 and '${expect}':\n${err}")
    endif()
    file(GLOB left ${DIR}/out.json ${DIR}/data/*)
    if(left)
        message(FATAL_ERROR "${what}: it saved ${left}")
    endif()
endfunction()

# The golden recording with its first FROM made TO, written to DIR/NAME.replay; LINE is the
# number of the line where FROM began.
function(changed name from to)
    file(READ ${GOLDEN}/mid-game.replay text)
    string(FIND "${text}" "${from}" at)
    if(at LESS 0)
        message(FATAL_ERROR "mid-game.replay holds no '${from}'")
    endif()
    string(SUBSTRING "${text}" 0 ${at} before)
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks breaks)
    math(EXPR line "${breaks} + 1")
    set(line ${line} PARENT_SCOPE)
    string(LENGTH "${from}" length)
    math(EXPR rest "${at} + ${length}")
    string(SUBSTRING "${text}" ${rest} -1 after)
    file(WRITE ${DIR}/${name}.replay "${before}${to}${after}")
endfunction()

file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR}/data)
set(mid ${GOLDEN}/mid-game.replay)
set(start ${GOLDEN}/mid-game.start.json)

# A wrong start (a new game, where the recording starts from a save) runs nothing.
expect_failure("a wrong start"
    "mid-game\\.replay: line 2: tick 0: the recording starts from a saved game.*nothing saved"
    ${SIM} --replay ${mid} --save ${DIR}/out.json)
expect_failure("a wrong start in a data folder" "mid-game\\.replay: line 2: tick 0: the recording"
    ${SIM} --replay ${mid} --data-dir ${DIR}/data)

# Another end state.
file(STRINGS ${mid} ending REGEX "^end ")
string(REGEX REPLACE "^end ([0-9]+) ([0-9a-f]+)$" "\\1;\\2" ending "${ending}")
list(GET ending 0 ticks)
list(GET ending 1 digest)
changed(other-end "${digest}" "${zeros}")
expect_failure("another end state"
    "other-end\\.replay: line ${line}: tick ${ticks}: the end state differs from the recording's"
    ${SIM} --replay ${DIR}/other-end.replay --load ${start} --save ${DIR}/out.json)

# An operation that went otherwise.
changed(refused "0 CatchUp 600\n" "0 CatchUp 600\n0 SetSetting sound 1 refused\n")
math(EXPR line "${line} + 1")
expect_failure("an operation that went otherwise"
    "refused\\.replay: line ${line}: tick 0: SetSetting sound 1 was refused when recorded, accepted now"
    ${SIM} --replay ${DIR}/refused.replay --load ${start} --save ${DIR}/out.json)

# A line that does not parse: nothing runs.
expect_failure("a line that does not parse" "broken\\.replay: line 5: unknown operation 'Meow'"
    ${SIM} --replay ${DATA}/broken.replay --save ${DIR}/out.json)

# The game says the same, in its log.
expect_failure("the game, from a wrong start"
    "Replay: line 2: tick 0: the recording starts from a saved game"
    ${PURRO} --headless --replay ${mid} --load ${GOLDEN}/market-move.start.json)
expect_failure("the game, to another end state"
    "Replay: line [0-9]+: tick ${ticks}: the end state differs"
    ${PURRO} --headless --replay ${DIR}/other-end.replay --load ${start})
