; The Windows installer, built by scripts/package-windows.sh with makensis,
; which passes the names, the version and the folders with /D. Installs for
; the current user only (no administrator rights), into
; %LOCALAPPDATA%\Programs\QuoteShow, with a Start-menu entry that starts in
; that folder, where the sample Jokes.TXT lies, an entry in "Apps &
; features", and QuoteShow offered under Explorer's "Open with" for text
; files (never made their default). /S installs and uninstalls silently.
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

!include FileFunc.nsh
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

Page directory "" "" CheckInstallFolder
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; A folder that names a file is refused, never replaced by another: on the
; folder page, and for /D= below.
Function CheckInstallFolder
  ${If} ${FileExists} "$INSTDIR"
  ${AndIfNot} ${FileExists} "$INSTDIR\*.*"
    MessageBox MB_OK|MB_ICONSTOP "$INSTDIR is a file, not a folder: choose a folder to install QuoteShow in." /SD IDOK
    SetErrorLevel 2
    Abort
  ${EndIf}
FunctionEnd

; The installer itself takes its default folder in place of a /D= that
; names a file, and takes /D= off $CMDLINE, before any of this script runs:
; the process's own command line still holds it.
Function .onInit
  System::Call "kernel32::GetCommandLineW() t .r0"
  ClearErrors
  ${GetOptionsS} $0 "/D=" $1
  ${IfNot} ${Errors}
    StrCpy $INSTDIR $1
    Call CheckInstallFolder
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

Section "Uninstall"
  SetShellVarContext current
  !insertmacro WAIT_UNTIL_CLOSED
  Delete "$SMPROGRAMS\QuoteShow.lnk"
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
  DeleteRegKey HKCU "${UNINSTALL_KEY}"

  DeleteRegKey HKCU "${APPLICATION_KEY}"
  DeleteRegKey HKCU "${TXT_OPEN_WITH_KEY}\quoteshow.exe"
  ; The keys above them, where the install made them and nothing else is in them.
  DeleteRegKey /ifnosubkeys /ifnovalues HKCU "Software\Classes\Applications"
  DeleteRegKey /ifnosubkeys /ifnovalues HKCU "${TXT_OPEN_WITH_KEY}"
  DeleteRegKey /ifnosubkeys /ifnovalues HKCU "Software\Classes\.txt"
  System::Call "${NOTIFY_ASSOCIATIONS}"
SectionEnd
