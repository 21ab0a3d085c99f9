# Run by CPack once the programs are staged and signed, before they are
# packed: every staged file and folder takes the time of SOURCE_DATE_EPOCH,
# which the zip and the package's cabinet keep.
find_program(TOUCH touch REQUIRED)
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
if(staged)
    execute_process(COMMAND ${TOUCH} -h -d "@$ENV{SOURCE_DATE_EPOCH}" ${staged} COMMAND_ERROR_IS_FATAL ANY)
endif()
