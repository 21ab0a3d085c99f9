# Regenerates the icon files and checks that the committed ones are the same.
# Variables: GENERATOR (the generate_icon binary), ICON_DIR, WORK_DIR.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND "${GENERATOR}" "${WORK_DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "generate_icon failed: ${result}")
endif()
foreach(name tarvex.ico tarvex-16.png tarvex-32.png tarvex-48.png tarvex-64.png tarvex-128.png tarvex-192.png
             tarvex-512.png tarvex.svg
             tarvex-16.rgba tarvex-32.rgba tarvex-64.rgba)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${ICON_DIR}/${name}" "${WORK_DIR}/${name}"
                    RESULT_VARIABLE different)
    if(different)
        message(FATAL_ERROR "${name} differs from what generate_icon makes now: run generate_icon window/icon")
    endif()
    message(STATUS "${name}: as generated")
endforeach()
