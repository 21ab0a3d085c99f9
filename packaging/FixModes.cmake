# Run by CPack once a package's files are staged, before they are packed:
# every folder and file takes the mode a Debian package gives it (folders
# and programs rwxr-xr-x, other files rw-r--r--), as dh_fixperms does, so
# that the builder's umask never reaches a package.
find_program(CHMOD chmod REQUIRED)
execute_process(COMMAND ${CHMOD} -R u=rwX,go=rX "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" COMMAND_ERROR_IS_FATAL ANY)
