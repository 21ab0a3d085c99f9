# Makes tarvex's Windows Installer package from staged programs:
#   cmake -DVERSION=1.00 -DSTAGED_DIR=… -DOUTPUT=….msi -DWORK_DIR=… -DICON=….ico
#         -DINSTALL_CHECKS=….dll [-DSIGN_COMMAND=…] -P MakeInstallerPackage.cmake
# CPack runs it for make package (InstallerPackageGenerator.cmake); the
# package test runs it for the other versions it upgrades from and to.
#
# wixl writes the package from tarvex.wxs. msibuild then adds what wixl
# cannot write, or writes wrongly: the folder's rights (MsiLockPermissionsEx),
# the registry root HKMU, the refusal of
# Windows before 7 SP1, the removal of an older version after the new one is
# in place, the custom actions' places, ALLUSERS=2 for a dual-purpose package,
# the programs' versions, the database's code page, and the summary: German,
# and the package code. Both run at the time of SOURCE_DATE_EPOCH, which
# msitools stamps into the summary; the product code
# follows from the version, the package code from what the package holds:
# two builds of one commit are the same to the byte.
foreach(variable VERSION STAGED_DIR OUTPUT WORK_DIR ICON INSTALL_CHECKS)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "MakeInstallerPackage.cmake needs -D${variable}=…")
    endif()
endforeach()
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    message(FATAL_ERROR "MakeInstallerPackage.cmake needs SOURCE_DATE_EPOCH")
endif()
find_program(WIXL wixl REQUIRED)
find_program(MSIBUILD msibuild REQUIRED)
find_program(FAKETIME faketime REQUIRED)
# Debian's Python, which has pefile (a Python of the user's own may not).
find_program(PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

# The upgrade code is tarvex's for ever; in tarvex.wxs too.
set(upgrade_code A56791DB-48CA-4E82-86A6-8BC1415FBB1C)
string(UUID product_code NAMESPACE ${upgrade_code} NAME "product ${VERSION}" TYPE SHA1 UPPER)

# wixl finds files relative to the folder it runs in, so everything the
# package holds is gathered in one.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(COPY "${STAGED_DIR}/" "${ICON}" "${INSTALL_CHECKS}" DESTINATION "${WORK_DIR}")
get_filename_component(icon_name "${ICON}" NAME)
get_filename_component(checks_name "${INSTALL_CHECKS}" NAME)
if(SIGN_COMMAND)
    execute_process(COMMAND "${SIGN_COMMAND}" "${WORK_DIR}/${checks_name}" COMMAND_ERROR_IS_FATAL ANY)
endif()
# Every file packed with the time of SOURCE_DATE_EPOCH, which the cabinet
# keeps.
file(GLOB packed "${WORK_DIR}/*")
execute_process(COMMAND touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" ${packed} COMMAND_ERROR_IS_FATAL ANY)

# The package code names one package: "nonidentical .msi files should not
# have the same package code". It follows from everything that goes into
# the package (each file, signed or not, the version, the time and how the
# package is made), so that two builds of one commit share it and any other
# package has its own.
set(contents "version ${VERSION}\ntime $ENV{SOURCE_DATE_EPOCH}\n")
foreach(input IN LISTS packed ITEMS "${CMAKE_CURRENT_LIST_DIR}/tarvex.wxs" "${CMAKE_CURRENT_LIST_FILE}")
    file(SHA256 "${input}" digest)
    get_filename_component(input_name "${input}" NAME)
    string(APPEND contents "${input_name} ${digest}\n")
endforeach()
string(UUID package_code NAMESPACE ${upgrade_code} NAME "${contents}" TYPE SHA1 UPPER)

# The clock stopped at SOURCE_DATE_EPOCH (string(TIMESTAMP) reads it).
# "@…" would only start the clock there, and a tool that came to stamp a
# second later, as on a busy machine, stamped the next second.
string(TIMESTAMP epoch "%Y-%m-%d %H:%M:%S" UTC)
set(at_epoch ${CMAKE_COMMAND} -E env TZ=UTC ${FAKETIME} -f "${epoch}")
file(REMOVE "${OUTPUT}")
execute_process(COMMAND ${at_epoch} ${WIXL} --arch x64 -D Version=${VERSION} -D ProductCode=${product_code}
                        -D StagedDir=. -D Icon=${icon_name} -D InstallChecks=${checks_name}
                        -o "${OUTPUT}" "${CMAKE_CURRENT_LIST_DIR}/tarvex.wxs"
                WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT EXISTS "${OUTPUT}")
    message(FATAL_ERROR "wixl failed (${status}):\n${errors}")
endif()

# Each program's version as its version record gives it: wixl leaves the
# File table's Version empty, which makes a program an unversioned file to
# Windows Installer, and by its file versioning rules an upgrade would then
# keep the older version's programs in place. Their language is German.
set(program_versions)
foreach(program tarvex.exe tarvex-console.exe)
    execute_process(COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/../../scripts/pe-facts version "${WORK_DIR}/${program}"
                    OUTPUT_VARIABLE record RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(NOT status EQUAL 0 OR NOT record MATCHES "FixedFileVersion=([0-9.]+)")
        message(FATAL_ERROR "no version record in ${program}:\n${errors}")
    endif()
    string(REPLACE "-" "_" file_id ${program}) # its row, as tarvex.wxs names it
    list(APPEND program_versions
         "UPDATE `File` SET `Version` = '${CMAKE_MATCH_1}', `Language` = '1031' WHERE `File` = '${file_id}'")
endforeach()

set(sql
    ${program_versions}
    # Per machine unless MSIINSTALLPERUSER=1 asks for the current user alone.
    "UPDATE `Property` SET `Value` = '2' WHERE `Property` = 'ALLUSERS'"
    # HKMU, the machine's registry or the user's as the installation is:
    # -1, where wixl writes 4, which Windows Installer does not know.
    "UPDATE `Registry` SET `Root` = -1 WHERE `Root` = 4"
    # Both custom actions run at once, in the installer's own sequence: wixl
    # marks them for the installation script (2048), where Windows Installer
    # refuses them before InstallInitialize.
    "UPDATE `CustomAction` SET `Type` = 1 WHERE `Action` = 'CheckInstallFolder'"
    "UPDATE `CustomAction` SET `Type` = 51 WHERE `Action` = 'KeepEarlierInstallDirForUser'"
    "UPDATE `CustomAction` SET `Type` = 51 WHERE `Action` = 'KeepEarlierInstallDirForAll'"
    "UPDATE `CustomAction` SET `Type` = 51 WHERE `Action` = 'SetInstallLocation'"
    # Windows 7 with Service Pack 1, or newer.
    "INSERT INTO `LaunchCondition` (`Condition`, `Description`) VALUES ('Installed OR VersionNT64 > 601 OR (VersionNT64 = 601 AND ServicePackLevel >= 1)', 'tarvex braucht Windows 7 mit Service Pack 1 oder neuer.')"
    # An earlier installation's folder is taken as soon as it is found.
    "UPDATE `InstallExecuteSequence` SET `Sequence` = 51 WHERE `Action` = 'KeepEarlierInstallDirForUser'"
    "UPDATE `InstallUISequence` SET `Sequence` = 51 WHERE `Action` = 'KeepEarlierInstallDirForUser'"
    "UPDATE `InstallExecuteSequence` SET `Sequence` = 52 WHERE `Action` = 'KeepEarlierInstallDirForAll'"
    "UPDATE `InstallUISequence` SET `Sequence` = 52 WHERE `Action` = 'KeepEarlierInstallDirForAll'"
    # The folder is checked once it is known, before anything is done, and
    # the uninstall entry told where it is.
    "UPDATE `InstallExecuteSequence` SET `Sequence` = 1010 WHERE `Action` = 'CheckInstallFolder'"
    "UPDATE `InstallExecuteSequence` SET `Sequence` = 1011 WHERE `Action` = 'SetInstallLocation'"
    # An older version goes once the new one is in place, in the same
    # transaction: if anything fails, both are as they were.
    "INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('InstallExecute', 6500)"
    "UPDATE `InstallExecuteSequence` SET `Sequence` = 6550 WHERE `Action` = 'RemoveExistingProducts'"
)
foreach(query IN LISTS sql)
    execute_process(COMMAND ${at_epoch} ${MSIBUILD} "${OUTPUT}" -q "${query}" RESULT_VARIABLE status
                    OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "msibuild failed on ${query}:\n${output}${errors}")
    endif()
endforeach()
# For all users, the folder gets the rights of the program folder, and the
# administrators as owner, whatever the folder above it would pass on: where
# tarvex makes it, or made it (TARVEXOWNFOLDER, from the folder check); an
# administrator's own folder keeps its rights. (A table of its own: its SDDL
# holds semicolons, which CMake's lists and msibuild's queries would split.)
string(JOIN "\t" header MsiLockPermissionsEx LockObject Table SDDLText Condition)
string(JOIN "\t" types s72 s72 s32 s0 S255)
string(JOIN "\t" row InstallFolderRights INSTALLDIR CreateFolder
            "O:BAD:PAI(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;OICI;0x1200a9;;;BU)" "ALLUSERS = 1 AND TARVEXOWNFOLDER")
file(WRITE "${WORK_DIR}/MsiLockPermissionsEx.idt" "${header}\n${types}\nMsiLockPermissionsEx\tMsiLockPermissionsEx\n${row}\n")
execute_process(COMMAND ${at_epoch} ${MSIBUILD} "${OUTPUT}" -i "${WORK_DIR}/MsiLockPermissionsEx.idt"
                COMMAND_ERROR_IS_FATAL ANY)
# The database's strings are in Windows-1252, and it says so: wixl declares
# no code page (0, the system's own), under which a system with another
# one, Russian say, reads "Körpergröße" as "KцrpergrцЯe".
file(WRITE "${WORK_DIR}/_ForceCodepage.idt" "\n\n1252\t_ForceCodepage\n")
execute_process(COMMAND ${at_epoch} ${MSIBUILD} "${OUTPUT}" -i "${WORK_DIR}/_ForceCodepage.idt"
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${at_epoch} ${MSIBUILD} "${OUTPUT}" -s "tarvex ${VERSION}" tarvex "x64;1031" "{${package_code}}"
                COMMAND_ERROR_IS_FATAL ANY)
if(SIGN_COMMAND)
    execute_process(COMMAND "${SIGN_COMMAND}" "${OUTPUT}" COMMAND_ERROR_IS_FATAL ANY)
endif()
