; SPDX-FileCopyrightText: 2026 The Padrune Team
; SPDX-License-Identifier: GPL-3.0-or-later
;
; The Windows installer of Padrune, made by packaging/windows/package.cmake with Debian's
; makensis, which passes:
;   VERSION       the program's version (1.0)
;   FILE_VERSION  the same as four numbers (1.0.0.0)
;   STAGE         the folder of the files to install (padrune.exe, the DLLs, the plugins)
;   FILES         an include file that installs each of them
;   UNFILES       an include file that removes each of them, and their folders
;   ICON          padrune.ico
;   LICENSE       the licence text, with Windows line ends
;   OUTFILE       padrune-<version>-setup.exe
;
; Installs for the current user (no administrator needed) or, chosen on its second page or with
; /AllUsers, for all users of the machine. /S installs silently. The uninstaller removes exactly
; what was installed: files the user left in the folder stay, and so does the folder then.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!define PRODUCT "Padrune"
!define PUBLISHER "The Padrune Team"
!define PROGID "Padrune.ADV"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Padrune"
!define SETTINGS_KEY "Software\Padrune"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright 2026 ${PUBLISHER}. GPL-3.0-or-later"

; For one user by default; an administrator may install for everybody. The mode chosen is kept
; where the uninstaller looks for it.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${SETTINGS_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallMode"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${SETTINGS_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallFolder"
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\padrune.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Padrune"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

Function .onInit
    !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
    !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Padrune" SecProgram
    SectionIn RO
    !include "${FILES}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; The Start menu entry starts Padrune in the user's Documents folder, where Create then
    ; writes REGISTER.ADV. Installed for everybody, the entry names each user's own folder, as
    ; the system's command prompt entry names each user's home.
    ${If} $MultiUser.InstallMode == "AllUsers"
        StrCpy $OUTDIR "%USERPROFILE%\Documents"
    ${Else}
        StrCpy $OUTDIR "$DOCUMENTS"
    ${EndIf}
    CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\padrune.exe" "" "$INSTDIR\padrune.exe" 0 SW_SHOWNORMAL "" \
        "Prepares the programming of a programmable throttle and stick"
    SetOutPath "$INSTDIR"

    ; ADV files open with Padrune. An .adv type another program owns keeps its default; Padrune
    ; is then offered under Open With.
    WriteRegStr SHCTX "Software\Classes\${PROGID}" "" "Padrune programming file"
    WriteRegStr SHCTX "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\padrune.exe,0"
    WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\padrune.exe" "%1"'
    WriteRegStr SHCTX "Software\Classes\.adv\OpenWithProgids" "${PROGID}" ""
    ReadRegStr $0 SHCTX "Software\Classes\.adv" ""
    ${If} $0 == ""
        WriteRegStr SHCTX "Software\Classes\.adv" "" "${PROGID}"
    ${EndIf}
    WriteRegStr SHCTX "Software\Classes\Applications\padrune.exe" "FriendlyAppName" "${PRODUCT}"
    WriteRegStr SHCTX "Software\Classes\Applications\padrune.exe\SupportedTypes" ".adv" ""
    WriteRegStr SHCTX "Software\Classes\Applications\padrune.exe\shell\open\command" "" '"$INSTDIR\padrune.exe" "%1"'
    ; Explorer learns of the new type at once.
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

    ; Apps and Features lists it, with its uninstaller in the mode it was installed in.
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\padrune.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}

    WriteRegStr SHCTX "${SETTINGS_KEY}" "InstallMode" "$MultiUser.InstallMode"
    WriteRegStr SHCTX "${SETTINGS_KEY}" "InstallFolder" "$INSTDIR"
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"

    DeleteRegKey SHCTX "Software\Classes\${PROGID}"
    DeleteRegValue SHCTX "Software\Classes\.adv\OpenWithProgids" "${PROGID}"
    DeleteRegKey /ifempty SHCTX "Software\Classes\.adv\OpenWithProgids"
    ReadRegStr $0 SHCTX "Software\Classes\.adv" ""
    ${If} $0 == "${PROGID}"
        DeleteRegValue SHCTX "Software\Classes\.adv" ""
    ${EndIf}
    DeleteRegKey /ifempty SHCTX "Software\Classes\.adv"
    DeleteRegKey SHCTX "Software\Classes\Applications\padrune.exe"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    ; The installer's own values.
    DeleteRegValue SHCTX "${SETTINGS_KEY}" "InstallMode"
    DeleteRegValue SHCTX "${SETTINGS_KEY}" "InstallFolder"
    DeleteRegKey /ifempty SHCTX "${SETTINGS_KEY}"

    ; What the program itself left for the user who uninstalls: the recent games in the
    ; registry, the single-copy lock file in the local application data and its folder.
    DeleteRegKey HKCU "${SETTINGS_KEY}\Padrune"
    DeleteRegKey /ifempty HKCU "${SETTINGS_KEY}"
    SetShellVarContext current
    Delete "$LOCALAPPDATA\Padrune\padrune.lock"
    RMDir "$LOCALAPPDATA\Padrune"

    ; The program's folder last, so that once it is gone everything else is.
    !include "${UNFILES}"
    Delete "$INSTDIR\uninstall.exe"
    ; Only when empty: what the user put there stays.
    RMDir "$INSTDIR"
SectionEnd
