# --autoplay and --player greedy play the same game: half an hour counted in ticks by either
# name, or given in hours, ends at the same summary.
set(summaries "")
foreach(args IN ITEMS "--autoplay;--ticks;18000" "--player;greedy;--ticks;18000"
                      "--player;greedy;--hours;0.5")
    execute_process(COMMAND ${SIM} ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${args}: exit code ${rc}")
    endif()
    list(APPEND summaries "${out}")
endforeach()
list(REMOVE_DUPLICATES summaries)
list(LENGTH summaries n)
if(NOT n EQUAL 1)
    message(FATAL_ERROR "the three runs differ:\n${summaries}")
endif()
