# Run by CPack once the packages are made: signs the installer where a
# certificate was given (sign-windows-file says how).
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.exe$")
        execute_process(COMMAND "${CPACK_TARVEX_SIGN_COMMAND}" "${package}" COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
