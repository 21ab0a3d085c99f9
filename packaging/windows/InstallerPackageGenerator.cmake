# CPack's External generator runs this once the programs are staged and
# signed: it makes the Windows Installer package of them
# (MakeInstallerPackage.cmake), beside the zip.
set(package "${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.msi")
execute_process(
    COMMAND "${CMAKE_COMMAND}" -DVERSION=${CPACK_PACKAGE_VERSION} "-DSTAGED_DIR=${CPACK_TEMPORARY_DIRECTORY}"
            "-DOUTPUT=${package}" "-DWORK_DIR=${CPACK_TOPLEVEL_DIRECTORY}/msi" "-DICON=${CPACK_TARVEX_ICON}"
            "-DINSTALL_CHECKS=${CPACK_TARVEX_INSTALL_CHECKS}" "-DSIGN_COMMAND=${CPACK_TARVEX_SIGN_COMMAND}"
            -P "${CPACK_TARVEX_PACKAGING_DIR}/MakeInstallerPackage.cmake"
    COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_EXTERNAL_BUILT_PACKAGES "${package}")
