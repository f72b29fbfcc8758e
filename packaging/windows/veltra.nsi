; The Windows installer of Veltra (NSIS 3, 64-bit Unicode stub), made by
; ./package-windows.sh from the installed tree:
;   makensis -DVERSION=1.0.0 -DSTAGE=<installed tree> -DOUTFILE=<setup.exe> veltra.nsi
; Installs for the current user by default (%LOCALAPPDATA%\Programs\Veltra,
; no administrator rights), or for all users (/AllUsers, or the choice on the
; page, into Program Files); /S installs silently. The user's tables live in
; %APPDATA%\Veltra and are never touched by installing or uninstalling.
; Calculation files (.vcalc) and calculation notes (.vnote) open in Veltra
; from Explorer. Neither the installer nor the uninstaller replaces the files
; of a running Veltra: the user is asked to close it (silently: exit code 2
; and a line in %TEMP%\veltra-setup.log).
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!define APP "Veltra"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Veltra"
; The mutex the program holds while it runs (ui/TermSignal.h).
!define RUNNING_MARK "Global\VeltraRunning"
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "Veltra"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "Software\Veltra"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "Software\Veltra"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallMode"
!include MultiUser.nsh
!include MUI2.nsh

Name "${APP} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${APP} ${VERSION}"

!define MUI_ICON "${STAGE}/bin/veltra.ico"
!define MUI_UNICON "${STAGE}/bin/veltra.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\bin\veltra.exe"
; Shorter than the stock text, which ran past the bottom of the page.
!define MUI_WELCOMEPAGE_TEXT "Программа установит ${APP} ${VERSION}, инженерный калькулятор конструктора котельного оборудования.$\r$\n$\r$\nТаблицы, измененные вами, установка не затрагивает.$\r$\n$\r$\nНажмите «Далее», чтобы продолжить."

!insertmacro MUI_PAGE_WELCOME
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "${APP}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "Установка ${APP}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "CompanyName" "Veltra developers"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "LegalCopyright" "Veltra developers"

; Waits until no Veltra runs: the user closes it and retries, or cancels.
; Silently it stops at once with exit code 2 and a line in the log.
!macro WAIT_FOR_VELTRA UN WHAT
Function ${UN}WaitForVeltra
  retry:
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MARK}") p .r0'
    IntPtrCmp $0 0 free
    System::Call 'kernel32::CloseHandle(p r0)'
    IfSilent 0 ask
      FileOpen $1 "$TEMP\veltra-setup.log" a
      FileSeek $1 0 END
      FileWrite $1 "${APP} ${VERSION}: ${WHAT} stopped: Veltra is running; close it and start again.$\r$\n"
      FileClose $1
      SetErrorLevel 2
      Quit
    ask:
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "Veltra запущена, и пока она работает, ее файлы заменить нельзя. Закройте Veltra, сохранив свои расчеты, и повторите попытку." \
      /SD IDCANCEL IDRETRY retry
    SetErrorLevel 2
    Quit
  free:
FunctionEnd
!macroend
!insertmacro WAIT_FOR_VELTRA "" "setup"
!insertmacro WAIT_FOR_VELTRA "un." "uninstall"

; A file type opened by Veltra: the extension, its class with the icon and
; the command "Открыть".
!macro REGISTER_TYPE EXT CLASS DESCRIPTION
  WriteRegStr SHCTX "Software\Classes\.${EXT}" "" "${CLASS}"
  WriteRegStr SHCTX "Software\Classes\${CLASS}" "" "${DESCRIPTION}"
  WriteRegStr SHCTX "Software\Classes\${CLASS}\DefaultIcon" "" "$INSTDIR\bin\veltra.ico"
  WriteRegStr SHCTX "Software\Classes\${CLASS}\shell" "" "open"
  WriteRegStr SHCTX "Software\Classes\${CLASS}\shell\open" "" "Открыть"
  WriteRegStr SHCTX "Software\Classes\${CLASS}\shell\open\command" "" '"$INSTDIR\bin\veltra.exe" "%1"'
!macroend

; Removes it; the extension only while it still names Veltra's class.
!macro UNREGISTER_TYPE EXT CLASS
  ReadRegStr $0 SHCTX "Software\Classes\.${EXT}" ""
  StrCmp $0 "${CLASS}" 0 +2
    DeleteRegKey SHCTX "Software\Classes\.${EXT}"
  DeleteRegKey SHCTX "Software\Classes\${CLASS}"
!macroend

; Explorer redraws the icons of the files at once, without a logoff.
!macro ASSOCIATIONS_CHANGED
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
!macroend

Function .onInit
  !insertmacro MULTIUSER_INIT
  Call WaitForVeltra
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
  Call un.WaitForVeltra
FunctionEnd

Section "Veltra"
  ; An upgrade replaces the program and the installed data; the user's own
  ; tables are in %APPDATA%\Veltra.
  RMDir /r "$INSTDIR\bin"
  RMDir /r "$INSTDIR\plugins"
  RMDir /r "$INSTDIR\share"
  SetOutPath "$INSTDIR"
  File /r "${STAGE}/*"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ; Started from the menu in its own folder, which holds no tables: the
  ; program works in the user's folder.
  SetOutPath "$INSTDIR"
  CreateShortCut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\bin\veltra.exe" "" "$INSTDIR\bin\veltra.ico" 0

  WriteRegStr SHCTX "Software\Veltra" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "Software\Veltra" "InstallMode" "$MultiUser.InstallMode"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Veltra developers"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\bin\veltra.ico"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1

  !insertmacro REGISTER_TYPE "vcalc" "Veltra.Calculation" "Расчет Veltra"
  !insertmacro REGISTER_TYPE "vnote" "Veltra.Note" "Расчетная записка Veltra"
  !insertmacro ASSOCIATIONS_CHANGED
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${APP}.lnk"
  RMDir /r "$INSTDIR\bin"
  RMDir /r "$INSTDIR\plugins"
  RMDir /r "$INSTDIR\translations"
  RMDir /r "$INSTDIR\fonts"
  RMDir /r "$INSTDIR\share"
  RMDir /r "$INSTDIR\doc"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  DeleteRegKey SHCTX "Software\Veltra"
  !insertmacro UNREGISTER_TYPE "vcalc" "Veltra.Calculation"
  !insertmacro UNREGISTER_TYPE "vnote" "Veltra.Note"
  !insertmacro ASSOCIATIONS_CHANGED
SectionEnd
