# Runs the autoplayed simulator twice with the same arguments: the summaries must be identical
# and the player must have moved the shop at least once.
execute_process(COMMAND ${RUN} RESULT_VARIABLE rc1 OUTPUT_VARIABLE out1 ERROR_VARIABLE err1)
execute_process(COMMAND ${RUN} RESULT_VARIABLE rc2 OUTPUT_VARIABLE out2 ERROR_VARIABLE err2)
if(NOT rc1 EQUAL 0 OR NOT rc2 EQUAL 0)
    message(FATAL_ERROR "exit codes ${rc1} and ${rc2}:\n${err1}\n${err2}")
endif()
if(NOT out1 STREQUAL out2)
    message(FATAL_ERROR "two runs differ:\n${out1}\n${out2}")
endif()
if(NOT out1 MATCHES "market [1-9]")
    message(FATAL_ERROR "the shop never moved market:\n${out1}")
endif()
message(STATUS "${out1}")
