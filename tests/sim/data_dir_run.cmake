# Runs the simulator SIM over a fresh data folder DIR the way the game uses it: the first run
# saves a new game, the second keeps the first save as backup, and a damaged save is reported as a
# warning while the run goes on.
file(REMOVE_RECURSE ${DIR})
set(SAVE ${DIR}/purro-v14.json)

function(run expect_err)
    execute_process(COMMAND ${SIM} --data-dir ${DIR} RESULT_VARIABLE rc ERROR_VARIABLE err
                    OUTPUT_QUIET)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "exit code ${rc}; error output:\n${err}")
    endif()
    if(NOT err MATCHES "${expect_err}")
        message(FATAL_ERROR "error output does not match '${expect_err}':\n${err}")
    endif()
endfunction()

run("^$")
if(NOT EXISTS ${SAVE} OR EXISTS ${SAVE}.bak)
    message(FATAL_ERROR "the first run should leave the save alone")
endif()
run("^$")
if(NOT EXISTS ${SAVE}.bak OR EXISTS ${SAVE}.tmp)
    message(FATAL_ERROR "the second run should leave the save and its backup")
endif()
file(WRITE ${SAVE} "{\"version\":14,")
run("warning: Cannot load local progress: .*purro-v14\\.json: .*parse error")
