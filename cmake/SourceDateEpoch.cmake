# The one time that release files store (the Windows programs' headers, the
# archive's and the Windows Installer package's file times and summary, the
# packages): SOURCE_DATE_EPOCH where the build is given one, as Debian's tools
# take it, or else the last commit's time. Two builds of one commit, in any
# folder and at any time, then make the same files to the byte.
set(TARVEX_SOURCE_DATE_EPOCH ${TARVEX_RELEASE_EPOCH}) # where there is no git
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(TARVEX_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    find_package(Git QUIET)
    if(GIT_FOUND)
        execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE committed OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE git_failed
                        ERROR_QUIET)
        if(NOT git_failed AND committed)
            set(TARVEX_SOURCE_DATE_EPOCH ${committed})
        endif()
        # A new commit, or another one checked out, configures the build
        # again, and with it this time.
        execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --absolute-git-dir WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE git_dir OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        foreach(moved IN ITEMS "${git_dir}/logs/HEAD" "${git_dir}/HEAD")
            if(git_dir AND EXISTS "${moved}")
                set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${moved}")
                break()
            endif()
        endforeach()
    endif()
endif()

# CPack takes it from its environment: the .deb files' and the zip's file
# times, and the Windows Installer package's. A zip keeps its times as
# local times, so it is packed in UTC, whatever the builder's time zone.
set(TARVEX_CPACK_EPOCH_CONFIG
    "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n    set(ENV{SOURCE_DATE_EPOCH} ${TARVEX_SOURCE_DATE_EPOCH})\nendif()\nset(ENV{TZ} UTC)\n")
