; The Windows installer, built by scripts/package-windows.sh with makensis,
; which passes the names, the version and the folders with /D. Installs for
; the current user only (no administrator rights), into
; %LOCALAPPDATA%\Programs\QuoteShow, with a Start-menu entry that starts in
; that folder, where the sample Jokes.TXT lies, an entry in "Apps &
; features", and QuoteShow offered under Explorer's "Open with" for text
; files (never made their default). /S installs and uninstalls silently.

Unicode true
; The default 32-bit stub installs nothing on a 64-bit-only system.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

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

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT_NAME}"
VIAddVersionKey /LANG=1033 "CompanyName" "${COMPANY_NAME}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT_NAME} ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 ${COMPANY_NAME}, MIT License"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "QuoteShow"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  ; The files of the zip, named one by one so that the uninstaller removes
  ; exactly these.
  !include "${FILE_LIST}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ; The working folder of a shortcut is the output path at its making.
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\QuoteShow.lnk" "$INSTDIR\quoteshow.exe" "" "$INSTDIR\quoteshow.exe" 0 \
    SW_SHOWNORMAL "" "${FILE_DESCRIPTION}"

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
  Delete "$SMPROGRAMS\QuoteShow.lnk"
  !include "${UNINSTALL_LIST}"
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
