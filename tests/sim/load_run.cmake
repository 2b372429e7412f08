# Saves an autoplayed game, loads it back with a day of catch-up and more ticks: the catch-up
# reports its wall time and the loaded game is the one that was saved.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
execute_process(COMMAND ${SIM} --autoplay --ticks 3000 --save ${DIR}/a.json RESULT_VARIABLE rc
                OUTPUT_VARIABLE first)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "first run failed: ${rc}")
endif()
execute_process(COMMAND ${SIM} --load ${DIR}/a.json --save ${DIR}/b.json RESULT_VARIABLE rc
                OUTPUT_VARIABLE reloaded)
if(NOT rc EQUAL 0 OR NOT reloaded STREQUAL first)
    message(FATAL_ERROR "reload changed the game:\n${first}\n${reloaded}")
endif()
execute_process(COMMAND ${SIM} --load ${DIR}/a.json --catchup 86400 --ticks 100
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "catch-up of 86400 s took [0-9.]+ ms\ntime 8[0-9]+\\.[0-9] s")
    message(FATAL_ERROR "catch-up run: ${rc}\n${out}\n${err}")
endif()
execute_process(COMMAND ${SIM} --load ${DIR}/missing.json RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "cannot open [^\n]*missing\\.json")
    message(FATAL_ERROR "a missing file must stop the run: ${rc} ${err}")
endif()
