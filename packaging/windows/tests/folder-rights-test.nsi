; Runs the installer's decision on folder rights (FolderRights.nsh) over
; SDDL texts: one a line of cases.txt beside this program, each verdict a
; line of verdicts.txt.
Unicode true
Target amd64-unicode
OutFile "${OUTFILE}"
RequestExecutionLevel user
SilentInstall silent
!include LogicLib.nsh
!include FileFunc.nsh
!include TextFunc.nsh
!include FolderRights.nsh

Section
  FileOpen $5 "$EXEDIR\cases.txt" r
  FileOpen $6 "$EXEDIR\verdicts.txt" w
  ${Do}
    ClearErrors
    FileReadUTF16LE $5 $0
    ${If} ${Errors}
      ${Break}
    ${EndIf}
    ${TrimNewLines} $0 $0
    Call FolderRights.Risk
    FileWriteUTF16LE $6 "$0$\r$\n"
  ${Loop}
  FileClose $5
  FileClose $6
SectionEnd
