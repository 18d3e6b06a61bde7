# Runs at build time: asks a neutral test executable for its cases and writes one CTest test per
# case, labelled "neutral", so that each runs in a process of its own.
#   EXE: the executable  NAME: prefix of the test names  OUT: file to write
execute_process(COMMAND ${EXE} --list OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${EXE} --list failed: ${status}")
endif()
string(REPLACE "\n" ";" cases "${listing}")
set(content "")
foreach(case IN LISTS cases)
    if(case STREQUAL "")
        continue()
    endif()
    set(test "${NAME}:${case}")
    string(APPEND content "add_test([=[${test}]=] \"${EXE}\" [=[${case}]=])\n")
    string(APPEND content "set_tests_properties([=[${test}]=] PROPERTIES LABELS neutral TIMEOUT 30)\n")
endforeach()
file(WRITE "${OUT}" "${content}")
