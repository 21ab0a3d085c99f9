# Each layer opens with a main header that says what the layer does and
# includes its parts. Nothing else includes it, so it is compiled here on its
# own: it must stand alone and name only headers that are there.
function(tarvex_compile_main_header library header)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/main-header-${library}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
    add_library(${library}_main_header OBJECT ${source})
    target_link_libraries(${library}_main_header PRIVATE ${library})
endfunction()
