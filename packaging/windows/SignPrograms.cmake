# Run by CPack once the programs are staged, before they are packed: signs
# each .exe where a certificate was given (sign-windows-file says how).
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.exe")
foreach(program IN LISTS programs)
    execute_process(COMMAND "${CPACK_TARVEX_SIGN_COMMAND}" "${program}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
