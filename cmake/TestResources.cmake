# What a test tells ctest of the machine it needs.
#
# A test that finds a tool it needs missing (Wine, Xvfb, a window manager,
# Weston, a browser) runs nothing, says which tool, and exits 77: ctest then
# reports it skipped, never passed. .ci/run, where every tool is installed,
# fails on such a skip and names it.
set(TARVEX_TOOL_MISSING 77)

# A build-again test builds the whole tree on every core: ctest runs nothing
# beside it, which would only starve (lintian, a browser) past its time.
cmake_host_system_information(RESULT TARVEX_CORES QUERY NUMBER_OF_LOGICAL_CORES)

# Every test of the calling folder may end so.
function(tarvex_tests_may_find_tools_missing)
    get_directory_property(tests TESTS)
    if(tests)
        set_tests_properties(${tests} PROPERTIES SKIP_RETURN_CODE ${TARVEX_TOOL_MISSING})
    endif()
endfunction()
