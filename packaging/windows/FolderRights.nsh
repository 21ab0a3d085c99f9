; Whether an installation for all users outside the program folders could
; be taken over by a user without administrator rights: by renaming a
; folder above it away, or changing its rights, and putting a folder of
; one's own with a tarvex-entfernen.exe or tarvex.exe in its place, which
; Apps & Features and the administrators' Start menu then start.
;
; A folder is safe when only the administrators, the system,
; TrustedInstaller and the administrator who installs own it and may
; delete, rename or change its rights, or remove what is in it. Denying
; entries are not weighed: a folder that needs them to be safe is refused,
; which errs on the side of safety. Needs LogicLib and FileFunc (GetParent).

; DELETE, WRITE_DAC, WRITE_OWNER, GENERIC_ALL, and FILE_DELETE_CHILD (which
; lets a folder's children be renamed away).
!define FOLDER_RIGHTS_TAKEOVER 0x100D0040
!define FOLDER_RIGHTS_INHERIT_ONLY 8
!define FOLDER_RIGHTS_ALLOWED_ACE 0

Var FolderRights.Installer ; the SID of the account that installs

; $R0 in: a SID's address; out: the SID as text.
Function FolderRights.SidText
  System::Call 'advapi32::ConvertSidToStringSidW(p R0, *p .R1) i .R2'
  ${If} $R2 == 0
    StrCpy $R0 "?"
  ${Else}
    System::Call 'kernel32::lstrcpynW(w .R0, p R1, i ${NSIS_MAX_STRLEN})'
    System::Call 'kernel32::LocalFree(p R1)'
  ${EndIf}
FunctionEnd

; $R0 in: a SID as text; $R1 out: 1 if it is trusted, else 0.
Function FolderRights.Trusted
  ${If} $R0 == "S-1-5-32-544" ; Administrators
  ${OrIf} $R0 == "S-1-5-18" ; the system
  ${OrIf} $R0 == "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464" ; TrustedInstaller
  ${OrIf} $R0 == "S-1-3-0" ; CREATOR OWNER: the owner, whose check is its own
  ${OrIf} $R0 == $FolderRights.Installer
    StrCpy $R1 1
  ${Else}
    StrCpy $R1 0
  ${EndIf}
FunctionEnd

; The SID of the account that installs, once.
Function FolderRights.FindInstaller
  ${If} $FolderRights.Installer == ""
    System::Call 'advapi32::OpenProcessToken(p -1, i 8, *p .R3) i .R2'
    ${If} $R2 != 0
      System::Alloc 512
      Pop $R4
      System::Call 'advapi32::GetTokenInformation(p R3, i 1, p R4, i 512, *i .R5) i .R2'
      ${If} $R2 != 0
        System::Call '*$R4(p .R0)'
        Call FolderRights.SidText
        StrCpy $FolderRights.Installer $R0
      ${EndIf}
      System::Free $R4
      System::Call 'kernel32::CloseHandle(p R3)'
    ${EndIf}
  ${EndIf}
FunctionEnd

; $0 in: a folder's owner and rights as SDDL. $0 out: empty if the folder is
; safe; else who, besides the trusted, owns it or may take it over (the
; SIDs, or "NULL DACL" where anybody may).
Function FolderRights.Risk
  Push $1
  Push $R0
  Push $R1
  Push $R2
  Push $R3
  Push $R4
  Push $R5
  Push $R6
  Push $R7
  Push $R8
  Call FolderRights.FindInstaller
  StrCpy $R8 ""
  System::Call 'advapi32::ConvertStringSecurityDescriptorToSecurityDescriptorW(w r0, i 1, *p .R7, p 0) i .R2'
  ${If} $R2 == 0
    StrCpy $R8 "unlesbar"
  ${Else}
    System::Call 'advapi32::GetSecurityDescriptorOwner(p R7, *p .R0, *i .R3) i .R2'
    ${If} $R0 == 0
      StrCpy $R8 "kein Besitzer"
    ${Else}
      Call FolderRights.SidText
      Call FolderRights.Trusted
      ${If} $R1 == 0
        StrCpy $R8 "Besitzer $R0"
      ${EndIf}
    ${EndIf}
    System::Call 'advapi32::GetSecurityDescriptorDacl(p R7, *i .R3, *p .R4, *i .R5) i .R2'
    ${If} $R3 == 0
    ${OrIf} $R4 == 0
      StrCpy $R8 "$R8 NULL DACL"
    ${Else}
      ; ACL: revision, padding, size, then the number of entries.
      System::Call '*$R4(&i1 .R0, &i1 .R0, &i2 .R0, &i2 .R5)'
      StrCpy $R6 0
      ${DoWhile} $R6 < $R5
        System::Call 'advapi32::GetAce(p R4, i R6, *p .R3) i .R2'
        ${If} $R2 != 0
          ; ACE_HEADER (type, flags, size), then the access mask and the SID.
          System::Call '*$R3(&i1 .R0, &i1 .R1, &i2 .r1, i .R2)'
          IntOp $R1 $R1 & ${FOLDER_RIGHTS_INHERIT_ONLY}
          IntOp $R2 $R2 & ${FOLDER_RIGHTS_TAKEOVER}
          ${If} $R0 == ${FOLDER_RIGHTS_ALLOWED_ACE}
          ${AndIf} $R1 == 0
          ${AndIf} $R2 != 0
            IntPtrOp $R0 $R3 + 8
            Call FolderRights.SidText
            Call FolderRights.Trusted
            ${If} $R1 == 0
              StrCpy $R8 "$R8 $R0"
            ${EndIf}
          ${EndIf}
        ${EndIf}
        IntOp $R6 $R6 + 1
      ${Loop}
    ${EndIf}
    System::Call 'kernel32::LocalFree(p R7)'
  ${EndIf}
  ; Without the leading blank a first entry leaves.
  StrCpy $R0 $R8 1
  ${If} $R0 == " "
    StrCpy $R8 $R8 "" 1
  ${EndIf}
  StrCpy $0 $R8
  Pop $R8
  Pop $R7
  Pop $R6
  Pop $R5
  Pop $R4
  Pop $R3
  Pop $R2
  Pop $R1
  Pop $R0
  Pop $1
FunctionEnd

; $0 in: a folder's path. $0 out: its owner and rights as SDDL, or empty if
; they cannot be read.
Function FolderRights.Read
  Push $R0
  Push $R1
  Push $R2
  ; SE_FILE_OBJECT; OWNER and DACL_SECURITY_INFORMATION
  System::Call 'advapi32::GetNamedSecurityInfoW(w r0, i 1, i 5, p 0, p 0, p 0, p 0, *p .R0) i .R2'
  StrCpy $0 ""
  ${If} $R2 == 0
    System::Call 'advapi32::ConvertSecurityDescriptorToStringSecurityDescriptorW(p R0, i 1, i 5, *p .R1, p 0) i .R2'
    ${If} $R2 != 0
      System::Call 'kernel32::lstrcpynW(w .r0, p R1, i ${NSIS_MAX_STRLEN})'
      System::Call 'kernel32::LocalFree(p R1)'
    ${EndIf}
    System::Call 'kernel32::LocalFree(p R0)'
  ${EndIf}
  Pop $R2
  Pop $R1
  Pop $R0
FunctionEnd

; $0 in: the folder to install in. $0 out: empty if no folder above it lets
; others take it over; else the first such folder and who, as
; "FOLDER: WHO". A folder above it that does not exist yet would be made
; with the rights of the one above, which this cannot weigh: it counts as
; unsafe.
Function FolderRights.PathRisk
  Push $R0
  Push $R1
  Push $R2
  StrCpy $R0 $0
  StrCpy $R1 ""
  ${Do}
    ${GetParent} $R0 $R0
    ${If} $R0 == ""
      ${Break}
    ${EndIf}
    ; A drive's root is named with its backslash, and is there.
    StrCpy $R2 $R0 "" -1
    ${If} $R2 == ":"
      StrCpy $R2 "$R0\"
    ${Else}
      StrCpy $R2 $R0
      ${IfNot} ${FileExists} "$R2\*.*"
        StrCpy $R1 "$R2: fehlt"
        ${Continue}
      ${EndIf}
    ${EndIf}
    StrCpy $0 $R2
    Call FolderRights.Read
    ${If} $0 == ""
      StrCpy $R1 "$R2: unlesbar"
      ${Break}
    ${EndIf}
    Call FolderRights.Risk
    ${If} $0 != ""
      StrCpy $R1 "$R2: $0"
      ${Break}
    ${EndIf}
  ${Loop}
  StrCpy $0 $R1
  Pop $R2
  Pop $R1
  Pop $R0
FunctionEnd
