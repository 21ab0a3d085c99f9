# The WebAssembly build with Debian's emscripten: the browser page (web/), and
# a Node build of the console and the core's tests, which run through the
# cross-compiling emulator (node) as the Windows build's run through Wine.

# The core raises and traps its run-time errors as C++ exceptions.
# -fwasm-exceptions would crash Debian's wasm-opt under ASYNCIFY.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# This libc++ has no floating-point from_chars or to_chars: the core takes
# fast_float and fmt (header-only, from Debian) instead. em++ must not see
# the build machine's /usr/include, whose C library is not its own: a folder
# with just these two.
set(TARVEX_NUMBER_HEADERS ${CMAKE_BINARY_DIR}/number-headers)
file(MAKE_DIRECTORY ${TARVEX_NUMBER_HEADERS})
foreach(library fast_float fmt)
    find_path(${library}_DIR ${library} PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    file(CREATE_LINK ${${library}_DIR}/${library} ${TARVEX_NUMBER_HEADERS}/${library} SYMBOLIC)
endforeach()
add_library(tarvex_number_libraries INTERFACE)
target_include_directories(tarvex_number_libraries SYSTEM INTERFACE ${TARVEX_NUMBER_HEADERS})
target_compile_definitions(tarvex_number_libraries INTERFACE TARVEX_FAST_FLOAT=1)

# A program that runs under Node, on the real files and streams of the
# machine (NODERAWFS, so that it works on a terminal too), with its exit
# status. Node 20 cannot fetch a .wasm from the disk: compile it at once.
function(tarvex_node_program target)
    target_link_options(${target} PRIVATE -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1
                        -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node)
endfunction()
