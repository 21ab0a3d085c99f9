# The WebAssembly build with Debian's emscripten: the browser page (web/), and
# a Node build of the console and the core's tests, which run through the
# cross-compiling emulator (node) as the Windows build's run through Wine.

# The core raises and traps its run-time errors as C++ exceptions:
# WebAssembly's own, which every engine the page runs in has, rather than
# emscripten's emulation through JavaScript.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Optimised as one program at the link: across the core's libraries the
# optimiser drops and merges what no one file shows it, a tenth of the
# page's core.
add_compile_options(-flto)
add_link_options(-flto)

# This libc++ has no floating-point from_chars or to_chars: the core reads
# numbers with its own exact decimalToDouble, and takes the shortest digits
# from fmt's Dragonbox (header-only, from Debian). em++ must not see the
# build machine's /usr/include, whose C library is not its own: a folder
# with just fmt.
set(TARVEX_NUMBER_HEADERS ${CMAKE_BINARY_DIR}/number-headers)
file(MAKE_DIRECTORY ${TARVEX_NUMBER_HEADERS})
find_path(fmt_DIR fmt PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(CREATE_LINK ${fmt_DIR}/fmt ${TARVEX_NUMBER_HEADERS}/fmt SYMBOLIC)
add_library(tarvex_number_libraries INTERFACE)
target_include_directories(tarvex_number_libraries SYSTEM INTERFACE ${TARVEX_NUMBER_HEADERS})
target_compile_definitions(tarvex_number_libraries INTERFACE TARVEX_NO_FLOAT_CHARCONV=1)

# A program that runs under Node, on the real files and streams of the
# machine (NODERAWFS, so that it works on a terminal too), with its exit
# status. Node 20 cannot fetch a .wasm from the disk: compile it at once.
function(tarvex_node_program target)
    target_link_options(${target} PRIVATE -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1
                        -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node)
endfunction()
