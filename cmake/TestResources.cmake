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

# Each test's tier, as a ctest label for make check and ctest -L, declared
# where the test is added (tarvex_tier(unit runtime.tst_printing)):
# - unit: the core, the window's logic, Qt on its offscreen platform, the
#   console, on this machine alone, in seconds; make check runs these;
# - soak: long runs on this machine alone (thousands of activations, bounded
#   fuzzing);
# - host: a real display, window manager, compositor, Wine, Node or a
#   browser;
# - release: the packages, their signing, and building them again.
# Every test of a cross-compiled tree runs under Wine or Node: host, unless
# it declares release.
function(tarvex_tier tier)
    if(NOT tier MATCHES "^(unit|soak|host|release)$")
        message(FATAL_ERROR "tarvex_tier: ${tier} is no tier")
    endif()
    set_tests_properties(${ARGN} PROPERTIES LABELS ${tier})
endfunction()

# Called once at the end of each folder that adds tests: every test there
# has its tier, may end with the exit status of a missing tool, finds the
# host tests' drivers and fixtures (the testing package) on Python's path,
# and the build's version in TARVEX_VERSION ("1.00") and
# TARVEX_VERSION_NUMBERS ("1.0.0.0"), besides what the test's own
# environment changes.
function(tarvex_describe_tests)
    get_directory_property(tests TESTS)
    foreach(test IN LISTS tests)
        get_test_property(${test} LABELS tier)
        if(CMAKE_CROSSCOMPILING AND NOT tier STREQUAL "release")
            set(tier host)
        elseif(NOT tier)
            message(FATAL_ERROR "the test ${test} declares no tier: tarvex_tier(TIER ${test}) where it is added")
        endif()
        get_test_property(${test} ENVIRONMENT_MODIFICATION changes)
        if(NOT changes)
            set(changes "")
        endif()
        list(APPEND changes "PYTHONPATH=path_list_prepend:${PROJECT_SOURCE_DIR}"
                            "TARVEX_VERSION=set:${TARVEX_VERSION_TEXT}"
                            "TARVEX_VERSION_NUMBERS=set:${TARVEX_VERSION_NUMBERS}")
        set_tests_properties(${test} PROPERTIES SKIP_RETURN_CODE ${TARVEX_TOOL_MISSING} LABELS ${tier}
                             ENVIRONMENT_MODIFICATION "${changes}")
    endforeach()
endfunction()
