# `purro --help` exits 0 and lists exactly the options the program takes; an unknown option
# points at it and exits 2.
execute_process(COMMAND ${PURRO} --help RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "--help: exit code ${rc}:\n${err}")
endif()
string(REGEX MATCHALL "\n  --[a-z-]+" listed "${out}")
list(TRANSFORM listed STRIP)
set(options --headless --frames --fixed-dt --screenshot --size --data-dir --tour --record
    --replay --load --help)
if(NOT listed STREQUAL options)
    message(FATAL_ERROR "--help lists '${listed}', the program takes '${options}':\n${out}")
endif()
execute_process(COMMAND ${PURRO} --bogus RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "Unknown argument --bogus \\(--help lists the options\\)")
    message(FATAL_ERROR "--bogus: exit code ${rc}:\n${err}")
endif()
