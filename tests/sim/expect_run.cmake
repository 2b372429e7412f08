# Runs the command list RUN and checks its exit code against EXIT and, when EXPECT is set, that
# its error output matches the regular expression EXPECT.
execute_process(COMMAND ${RUN} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc STREQUAL EXIT)
    message(FATAL_ERROR "exit code ${rc}, expected ${EXIT}; error output:\n${err}")
endif()
if(DEFINED EXPECT AND NOT err MATCHES "${EXPECT}")
    message(FATAL_ERROR "error output does not match '${EXPECT}':\n${err}")
endif()
