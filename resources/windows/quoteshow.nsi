; The Windows installer, built by scripts/package-windows.sh with makensis,
; which passes the names, the version and the folders with /D. Installs for
; the current user only (no administrator rights), into
; %LOCALAPPDATA%\Programs\QuoteShow, with a Start-menu entry that starts in
; that folder, where the sample Jokes.TXT lies, an entry in "Apps &
; features", and QuoteShow offered under Explorer's "Open with" for text
; files (never made their default). /S installs and uninstalls silently.
; A person has one installation: an install into another folder than the
; one QuoteShow is in stops (status 2 when silent), and an uninstaller
; removes only the entries that point into its own folder. /D= is read in
; quotation marks as well as without.
;
; Neither touches anything while QuoteShow runs from the folder: asked, the
; person closes it and retries; silently, they end with status 2. A
; Jokes.TXT that is not the sample is the person's own quotes: an install
; never replaces it and the uninstaller leaves it, with its folder.

Unicode true
; The default 32-bit stub installs nothing on a 64-bit-only system.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma
; A file that cannot be written ends the install: the program would be left
; half old, half new.
AllowSkipFiles off

!include LogicLib.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\QuoteShow"
; "Open with": the program as Explorer names and starts it, and the .txt
; files it is listed for.
!define APPLICATION_KEY "Software\Classes\Applications\quoteshow.exe"
!define TXT_OPEN_WITH_KEY "Software\Classes\.txt\OpenWithList"
; SHChangeNotify(SHCNE_ASSOCCHANGED): Explorer reads the lists again.
!define NOTIFY_ASSOCIATIONS "shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)"

Name "${PRODUCT_NAME}"
Caption "${PRODUCT_NAME} ${VERSION} Setup"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$LOCALAPPDATA\Programs\QuoteShow"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

; The version block as the program's: fixed version 2.0.0.4 (major, minor,
; 0, revision) for 2.0.4, and its text "2.00.0004".
VIProductVersion "${FIXED_VERSION}"
VIFileVersion "${FIXED_VERSION}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT_NAME}"
VIAddVersionKey /LANG=1033 "CompanyName" "${COMPANY_NAME}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT_NAME} ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION_TEXT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION_TEXT}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 ${COMPANY_NAME}, MIT License"

Page directory "" "" LeaveFolderPage
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; $R4 as a full path, without a trailing backslash but at a drive's root, so
; that two ways of writing a folder compare equal (without regard to case,
; as Windows names them).
!macro FULL_PATH_FUNCTION UN
Function ${UN}FullPath
  System::Call "kernel32::GetFullPathNameW(w R4, i ${NSIS_MAX_STRLEN}, w .R5, p 0) i .R6"
  ${If} $R6 > 0
  ${AndIf} $R6 < ${NSIS_MAX_STRLEN}
    StrCpy $R4 $R5
  ${EndIf}
  StrLen $R6 $R4
  StrCpy $R5 $R4 1 -1
  ${If} $R5 == "\"
  ${AndIf} $R6 > 3
    StrCpy $R4 $R4 -1
  ${EndIf}
FunctionEnd
!macroend
!insertmacro FULL_PATH_FUNCTION ""
!insertmacro FULL_PATH_FUNCTION "un."

; $R9 is 1 when QuoteShow may not go into $INSTDIR, after saying why: the
; folder names a file (never replaced by another), or QuoteShow is installed
; in another folder. A person has one installation: they share the entry in
; "Apps & features", "Open with" and the Start-menu entry.
Function RefuseFolder
  StrCpy $R9 0
  ${If} ${FileExists} "$INSTDIR"
  ${AndIfNot} ${FileExists} "$INSTDIR\*.*"
    MessageBox MB_OK|MB_ICONSTOP "$INSTDIR is a file, not a folder: choose a folder to install QuoteShow in." /SD IDOK
    StrCpy $R9 1
    Return
  ${EndIf}
  ReadRegStr $R4 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R4 == ""
  ${OrIfNot} ${FileExists} "$R4\quoteshow.exe"
    Return
  ${EndIf}
  StrCpy $R7 $R4
  Call FullPath
  StrCpy $R8 $R4
  StrCpy $R4 $INSTDIR
  Call FullPath
  ${If} $R4 != $R8
    MessageBox MB_OK|MB_ICONSTOP "QuoteShow is installed in $R7 already, and each person has it installed once.$\r$\n$\r$\nTo update it, install it into that folder. To have it in $INSTDIR instead, first uninstall it in Apps & features." /SD IDOK
    StrCpy $R9 1
  ${EndIf}
FunctionEnd

Function LeaveFolderPage
  Call RefuseFolder
  ${If} $R9 = 1
    Abort
  ${EndIf}
FunctionEnd

; $R0 is the folder of the last /D= on the command line, in quotation marks
; or not, and $R1 is 1 when there is one. The installer itself reads /D=
; only unquoted and last, to the line's end, and would install into its
; default folder without a word for "/D=C:\My Folder"; it also takes its
; default folder in place of a /D= that names a file and takes /D= off
; $CMDLINE: the process's own command line still holds it.
Function FolderOnCommandLine
  StrCpy $R0 ""
  StrCpy $R1 0
  System::Call "kernel32::GetCommandLineW() t .r0"
  StrLen $2 $0
  ; Past the program's own name, in quotation marks or not.
  StrCpy $3 0
  StrCpy $5 " "
  StrCpy $4 $0 1
  ${If} $4 == '"'
    StrCpy $5 '"'
    StrCpy $3 1
  ${EndIf}
  ${DoWhile} $3 < $2
    StrCpy $4 $0 1 $3
    IntOp $3 $3 + 1
    ${If} $4 == $5
      ${Break}
    ${EndIf}
  ${Loop}
  ${DoWhile} $3 < $2
    StrCpy $4 $0 1 $3
    ${If} $4 == " "
    ${OrIf} $4 == "$\t"
      IntOp $3 $3 + 1
      ${Continue}
    ${EndIf}
    ${If} $4 == '"'
      ; An argument in quotation marks: up to the next one.
      IntOp $3 $3 + 1
      StrCpy $6 $3
      ${DoWhile} $3 < $2
        StrCpy $4 $0 1 $3
        ${If} $4 == '"'
          ${Break}
        ${EndIf}
        IntOp $3 $3 + 1
      ${Loop}
      IntOp $7 $3 - $6
      StrCpy $8 $0 $7 $6
      IntOp $3 $3 + 1
      StrCpy $9 $8 3
      ${If} $9 S== "/D="
        StrCpy $R0 $8 "" 3
        StrCpy $R1 1
      ${EndIf}
      ${Continue}
    ${EndIf}
    StrCpy $9 $0 3 $3
    ${If} $9 S== "/D="
      ; As the installer reads it: the rest of the line, but for blanks at
      ; its end and quotation marks around it.
      IntOp $3 $3 + 3
      StrCpy $R0 $0 "" $3
      StrCpy $R1 1
      ${Do}
        StrCpy $4 $R0 1 -1
        ${If} $4 != " "
        ${AndIf} $4 != "$\t"
          ${Break}
        ${EndIf}
        StrCpy $R0 $R0 -1
      ${Loop}
      StrCpy $4 $R0 1
      StrCpy $5 $R0 1 -1
      StrLen $6 $R0
      ${If} $4 == '"'
      ${AndIf} $5 == '"'
      ${AndIf} $6 > 1
        StrCpy $R0 $R0 -1 1
      ${EndIf}
      ${Break}
    ${EndIf}
    ; Any other argument: up to the next blank outside quotation marks.
    StrCpy $5 0
    ${DoWhile} $3 < $2
      StrCpy $4 $0 1 $3
      ${If} $5 = 0
        ${If} $4 == " "
        ${OrIf} $4 == "$\t"
          ${Break}
        ${EndIf}
      ${EndIf}
      ${If} $4 == '"'
        IntOp $5 $5 !
      ${EndIf}
      IntOp $3 $3 + 1
    ${Loop}
  ${Loop}
FunctionEnd

; A /D= that names no full path stops the installer: it would install
; somewhere the caller did not mean.
Function .onInit
  Call FolderOnCommandLine
  ${If} $R1 = 1
    StrCpy $4 $R0 2 1
    StrCpy $5 $R0 2
    ${If} $4 != ":\"
    ${AndIf} $5 != "\\"
      MessageBox MB_OK|MB_ICONSTOP '/D= takes the full path of a folder, such as /D=C:\QuoteShow or "/D=C:\My Programs\QuoteShow"; "$R0" is not one.' /SD IDOK
      SetErrorLevel 2
      Abort
    ${EndIf}
    StrCpy $INSTDIR $R0
  ${EndIf}
  Call RefuseFolder
  ${If} $R9 = 1
    SetErrorLevel 2
    Abort
  ${EndIf}
FunctionEnd

; Windows keeps the file of a running program from being opened for
; writing, and with it the program's DLLs from being replaced or removed:
; quoteshow.exe stands for them all, whichever version put it there.
!macro WAIT_UNTIL_CLOSED
  ${Do}
    ${IfNot} ${FileExists} "$INSTDIR\quoteshow.exe"
      ${Break}
    ${EndIf}
    ClearErrors
    FileOpen $0 "$INSTDIR\quoteshow.exe" a
    ${IfNot} ${Errors}
      FileClose $0
      ${Break}
    ${EndIf}
    ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "QuoteShow is running from $INSTDIR.$\r$\n$\r$\nClose it, then choose Retry. Cancel leaves QuoteShow as it is." \
        /SD IDCANCEL IDCANCEL`
      ; Ended at once: stopped in a section, the page would read "Completed".
      SetErrorLevel 2
      Quit
    ${EndIf}
  ${Loop}
!macroend

; $0 is 1 when the files $1 and $2 hold the same bytes, else 0.
!macro SAME_BYTES_FUNCTION UN
Function ${UN}SameBytes
  StrCpy $0 0
  ClearErrors
  FileOpen $3 "$1" r
  ${If} ${Errors}
    Return
  ${EndIf}
  FileOpen $4 "$2" r
  ${IfNot} ${Errors}
    ${Do}
      FileReadByte $3 $5
      ${If} ${Errors}
        ClearErrors
        FileReadByte $4 $6
        ${If} ${Errors}
          StrCpy $0 1
        ${EndIf}
        ${Break}
      ${EndIf}
      FileReadByte $4 $6
      ${If} ${Errors}
      ${OrIf} $5 != $6
        ${Break}
      ${EndIf}
    ${Loop}
    FileClose $4
  ${EndIf}
  FileClose $3
  ClearErrors
FunctionEnd
!macroend
!insertmacro SAME_BYTES_FUNCTION ""
!insertmacro SAME_BYTES_FUNCTION "un."

; $0 is 1 when $INSTDIR holds a Jokes.TXT that is not the sample.
!macro OWN_QUOTES UN
  InitPluginsDir
  SetDetailsPrint none
  File "/oname=$PLUGINSDIR\Jokes.TXT" "${SAMPLE}"
  SetDetailsPrint both
  StrCpy $0 0
  ${If} ${FileExists} "$INSTDIR\Jokes.TXT"
    StrCpy $1 "$INSTDIR\Jokes.TXT"
    StrCpy $2 "$PLUGINSDIR\Jokes.TXT"
    Call ${UN}SameBytes
    IntOp $0 $0 !
  ${EndIf}
!macroend

Section "QuoteShow"
  SetShellVarContext current
  !insertmacro WAIT_UNTIL_CLOSED
  SetOutPath "$INSTDIR"
  ; The files of the zip, named one by one so that the uninstaller removes
  ; exactly these.
  !include "${FILE_LIST}"
  !insertmacro OWN_QUOTES ""
  ${If} $0 == 1
    DetailPrint "Kept Jokes.TXT, your own quotes (not the sample), in $INSTDIR"
  ${Else}
    File "/oname=Jokes.TXT" "${SAMPLE}"
  ${EndIf}
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ; An update keeps the Start-menu entry as the person left it: they may
  ; have pointed it at their own quotes.
  ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $1 == $INSTDIR
  ${AndIf} ${FileExists} "$SMPROGRAMS\QuoteShow.lnk"
    DetailPrint "Kept the Start-menu entry as it was."
  ${Else}
    ; The working folder of a shortcut is the output path at its making.
    SetOutPath "$INSTDIR"
    CreateShortcut "$SMPROGRAMS\QuoteShow.lnk" "$INSTDIR\quoteshow.exe" "" "$INSTDIR\quoteshow.exe" 0 \
      SW_SHOWNORMAL "" "${FILE_DESCRIPTION}"
  ${EndIf}

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT_NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${COMPANY_NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quoteshow.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}

  WriteRegStr HKCU "${APPLICATION_KEY}" "FriendlyAppName" "${PRODUCT_NAME}"
  WriteRegStr HKCU "${APPLICATION_KEY}\shell\open\command" "" '"$INSTDIR\quoteshow.exe" "%1"'
  WriteRegStr HKCU "${APPLICATION_KEY}\SupportedTypes" ".txt" ""
  WriteRegStr HKCU "${TXT_OPEN_WITH_KEY}\quoteshow.exe" "" ""
  System::Call "${NOTIFY_ASSOCIATIONS}"
SectionEnd

; $R2 is the program the shortcut $R1 starts, empty when it cannot be read
; (IShellLinkW::GetPath after IPersistFile::Load).
Function un.ShortcutTarget
  StrCpy $R2 ""
  System::Call "ole32::CoCreateInstance(g '{00021401-0000-0000-C000-000000000046}', p 0, i 1, \
    g '{000214F9-0000-0000-C000-000000000046}', *p .R3) i .R5"
  ${If} $R5 != 0
    Return
  ${EndIf}
  System::Call "$R3->0(g '{0000010b-0000-0000-C000-000000000046}', *p .R4) i .R5"
  ${If} $R5 = 0
    System::Call "$R4->5(w R1, i 0) i .R5"
    ${If} $R5 = 0
      System::Call "$R3->3(w .R2, i ${NSIS_MAX_STRLEN}, p 0, i 0) i .R5"
      ${If} $R5 != 0
        StrCpy $R2 ""
      ${EndIf}
    ${EndIf}
    System::Call "$R4->2()"
  ${EndIf}
  System::Call "$R3->2()"
FunctionEnd

Section "Uninstall"
  SetShellVarContext current
  !insertmacro WAIT_UNTIL_CLOSED
  ; Only what points into this folder is this installation's: the entries
  ; another folder's QuoteShow made stay with it.
  StrCpy $R4 $INSTDIR
  Call un.FullPath
  StrCpy $R8 $R4
  StrCpy $R1 "$SMPROGRAMS\QuoteShow.lnk"
  ${If} ${FileExists} $R1
    Call un.ShortcutTarget
    StrCpy $R4 $R2
    Call un.FullPath
    ${If} $R4 == "$R8\quoteshow.exe"
      Delete $R1
    ${Else}
      DetailPrint "Kept the Start-menu entry: it starts $R2."
    ${EndIf}
  ${EndIf}
  !include "${UNINSTALL_LIST}"
  !insertmacro OWN_QUOTES "un."
  ${If} $0 == 1
    DetailPrint "Kept Jokes.TXT, your own quotes (not the sample), and its folder $INSTDIR"
  ${Else}
    Delete "$INSTDIR\Jokes.TXT"
  ${EndIf}
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  ; Made for the default folder when no other program had made it.
  RMDir "$LOCALAPPDATA\Programs"

  ReadRegStr $R4 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R4 != ""
    StrCpy $R1 $R4
    Call un.FullPath
    ${If} $R4 == $R8
      DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ${Else}
      DetailPrint "Kept the entry in Apps & features: it is QuoteShow's in $R1."
    ${EndIf}
  ${EndIf}

  ReadRegStr $R1 HKCU "${APPLICATION_KEY}\shell\open\command" ""
  ${If} $R1 == '"$R8\quoteshow.exe" "%1"'
  ${OrIf} $R1 == '"$INSTDIR\quoteshow.exe" "%1"'
    DeleteRegKey HKCU "${APPLICATION_KEY}"
    DeleteRegKey HKCU "${TXT_OPEN_WITH_KEY}\quoteshow.exe"
    ; The keys above them, where the install made them and nothing else is in them.
    DeleteRegKey /ifnosubkeys /ifnovalues HKCU "Software\Classes\Applications"
    DeleteRegKey /ifnosubkeys /ifnovalues HKCU "${TXT_OPEN_WITH_KEY}"
    DeleteRegKey /ifnosubkeys /ifnovalues HKCU "Software\Classes\.txt"
    System::Call "${NOTIFY_ASSOCIATIONS}"
  ${ElseIf} $R1 != ""
    DetailPrint "Kept QuoteShow under $\"Open with$\": it opens files with $R1."
  ${EndIf}
SectionEnd
