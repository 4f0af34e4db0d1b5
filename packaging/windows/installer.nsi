; The installer of the Windows build, for all users: the folders that the
; build's install rules laid out (FILE_LISTS, written from them), a Start-menu
; entry for the program on each driver, and an entry in Add/Remove Programs
; whose uninstaller takes all of it away again. /S installs and uninstalls
; silently. The installer is a program of the build's own kind, so that its
; Program Files, registry view and Start menu are the programs' own.
; makensis -DTARGET=amd64-unicode|x86-unicode -DVERSION=... -DFILE_LISTS=... -DOUTFILE=...
Target ${TARGET}
!include "${FILE_LISTS}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\I2cBusCheck"
!define SERIAL_ENTRY "$SMPROGRAMS\I2C bus check.lnk"
!define SIMULATED_ENTRY "$SMPROGRAMS\I2C bus check — simulated.lnk"

Name "I2C bus check ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
InstallDir "$PROGRAMFILES\I2C bus check"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  SetShellVarContext all
FunctionEnd

Section
  !insertmacro INSTALL_FILES
  ; The working folder of each entry is its program's.
  SetOutPath "$INSTDIR\serial"
  CreateShortcut "${SERIAL_ENTRY}" "$INSTDIR\serial\i2cbuscheck.exe"
  SetOutPath "$INSTDIR\simulated"
  CreateShortcut "${SIMULATED_ENTRY}" "$INSTDIR\simulated\i2cbuscheck.exe"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "I2C bus check"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\serial\i2cbuscheck.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

Section "Uninstall"
  Delete "${SERIAL_ENTRY}"
  Delete "${SIMULATED_ENTRY}"
  !insertmacro UNINSTALL_FILES
  Delete "$INSTDIR\uninstall.exe"
  ; Only if empty: a folder the user chose may hold more than this program.
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
