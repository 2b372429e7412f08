# Runs the game program cold (a fresh data folder) and checks that its log shows the intro's
# steps in order and that the intro's last line is "PURRO_INTRO done".
file(REMOVE_RECURSE ${DIR})
execute_process(COMMAND ${PURRO} --headless --frames 600 --fixed-dt 0.0166 --size 390x844
                        --data-dir ${DIR}/data --screenshot ${DIR}/after-intro.png
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit code ${rc}:\n${err}")
endif()
string(REGEX MATCHALL "PURRO_INTRO[^\n]*" lines "${err}")
set(expected
    "PURRO_INTRO clip Purro/Intro/brumold"
    "PURRO_INTRO play 0 at "
    "PURRO_INTRO draw order game -1, intro 1000 \\(intro on top\\)"
    "PURRO_INTRO showing 0 frame "
    "PURRO_INTRO end 0 frame 89/90 ended true skip false after "
    "PURRO_INTRO clip Purro/Intro/tolvenar"
    "PURRO_INTRO play 1 at "
    "PURRO_INTRO showing 1 frame "
    "PURRO_INTRO end 1 frame 89/90 ended true skip false after "
    "PURRO_INTRO title"
    "PURRO_INTRO done$")
list(LENGTH lines count)
list(LENGTH expected wanted)
if(NOT count EQUAL wanted)
    message(FATAL_ERROR "${count} intro lines, expected ${wanted}:\n${err}")
endif()
foreach(i RANGE 0 10)
    list(GET lines ${i} line)
    list(GET expected ${i} pattern)
    if(NOT line MATCHES "^${pattern}")
        message(FATAL_ERROR "intro line ${i} is '${line}', expected '${pattern}':\n${err}")
    endif()
endforeach()
if(NOT EXISTS ${DIR}/data/purro-v14.json)
    message(FATAL_ERROR "the game did not run after the intro: no save in ${DIR}/data")
endif()
