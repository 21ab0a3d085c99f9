# Run by CPack once it has made the .deb files: each member of the ar
# archive that a .deb is (debian-binary, control.tar.gz, data.tar.gz) takes
# the mode dpkg-deb gives it, rw-r--r--. CPack writes the members as files
# first, with the builder's umask, and keeps their modes in the archive;
# dpkg reads no member's mode, but a package must not depend on the umask
# it was built under. Each member's header is 60 bytes of text after the
# archive's "!<arch>\n": its mode is the 8 bytes at 40, its size the 10 at
# 48, and its data, padded to an even length, follows the header.
find_program(DD dd REQUIRED)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    file(SIZE "${package}" archive_size)
    set(header 8)
    while(header LESS archive_size)
        file(READ "${package}" size OFFSET ${header} LIMIT 60)
        string(SUBSTRING "${size}" 48 10 size)
        string(STRIP "${size}" size)
        math(EXPR mode_at "${header} + 40")
        execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "100644  "
                        COMMAND ${DD} "of=${package}" bs=1 seek=${mode_at} conv=notrunc status=none
                        COMMAND_ERROR_IS_FATAL ANY)
        math(EXPR header "${header} + 60 + ${size} + ${size} % 2")
    endwhile()
endforeach()
