# Runs lupdate over the sources, with the same options for both modes:
#   MODE=update  into the catalogue itself (TS)
#   MODE=check   into a copy in WORK_DIR, which must equal the catalogue: no text without its
#                translation, none that the sources no longer have; lrelease then finds every
#                translation finished.
set(sources)
foreach(folder IN LISTS FOLDERS)
    file(GLOB_RECURSE found LIST_DIRECTORIES false ${SOURCE_DIR}/${folder}/*.cpp
         ${SOURCE_DIR}/${folder}/*.h)
    list(APPEND sources ${found})
endforeach()
# Tests state texts, they show none.
list(FILTER sources EXCLUDE REGEX "_test\\.(cpp|h)$")
list(SORT sources)

set(target ${TS})
if(MODE STREQUAL "check")
    file(REMOVE_RECURSE ${WORK_DIR})
    file(MAKE_DIRECTORY ${WORK_DIR})
    get_filename_component(name ${TS} NAME)
    set(target ${WORK_DIR}/${name})
    file(COPY_FILE ${TS} ${target})
endif()
set(options -silent -locations none -source-language de -target-language en
    -tr-function-alias translate+=Translated,QT_TRANSLATE_NOOP+=STAFFMERGE_TEXT)
if(MODE STREQUAL "update")
    list(APPEND options -no-obsolete)
endif()
execute_process(COMMAND ${LUPDATE} ${options} ${sources} -ts ${target}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${status}):\n${output}")
endif()
if(MODE STREQUAL "update")
    return()
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${TS} ${target} RESULT_VARIABLE differs)
if(differs)
    execute_process(COMMAND diff -u ${TS} ${target} OUTPUT_VARIABLE difference)
    message(FATAL_ERROR "The catalogue is not up to date with the sources (new texts are marked "
        "unfinished, vanished ones obsolete); run the update-translations target and translate "
        "what is new:\n${difference}")
endif()
execute_process(COMMAND ${LRELEASE} ${target} -qm ${WORK_DIR}/check.qm
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0 OR NOT output MATCHES "\\(([0-9]+) finished and 0 unfinished\\)"
   OR output MATCHES "Ignored")
    message(FATAL_ERROR "lrelease finds texts without a finished translation:\n${output}")
endif()
