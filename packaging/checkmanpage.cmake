# cmake -DGROFF=groff -DPAGE=page.1 -P checkmanpage.cmake: fails when groff warns about the
# page in any way (-ww turns on every warning; groff itself still exits 0 on warnings).
execute_process(COMMAND ${GROFF} -man -ww -z ${PAGE}
                RESULT_VARIABLE status ERROR_VARIABLE warnings OUTPUT_VARIABLE output)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "" OR NOT output STREQUAL "")
    message(FATAL_ERROR "groff on ${PAGE} (exit ${status}):\n${warnings}${output}")
endif()
