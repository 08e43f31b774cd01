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
;   OUTFILE       padrune-<version>-x64-setup.exe
;
; Installs for the current user, without an administrator, or, chosen on its third page or with
; /AllUsers, for all users of the machine: only then does it ask for an administrator, by
; starting itself again elevated (the setup itself runs as whoever starts it). /S installs
; silently. While Padrune runs (its mutex Local\Padrune or Global\Padrune is there), neither the
; installer nor the uninstaller touches anything: they ask the user to close it (Retry, Cancel);
; a silent run ends at once with status 3. The uninstaller removes exactly what was installed:
; files the user left in the folder stay, and so does the folder then.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
ManifestSupportedOS all
; asInvoker: a per-user install asks nobody; the all-users one asks when it is chosen.
RequestExecutionLevel user

!define PRODUCT "Padrune"
!define PUBLISHER "The Padrune Team"
!define PROGID "Padrune.ADV"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Padrune"
!define SETTINGS_KEY "Software\Padrune"
; The exit status of a run that found Padrune running and changed nothing.
!define EXIT_PADRUNE_RUNNING 3
; The elevated copy's exit status when the user asked for Padrune to start: the copy that
; started it, which runs as the user, starts Padrune.
!define EXIT_START_PADRUNE 10

Name "${PRODUCT}"
; The same words on every window of each, which the tests find them by.
Caption "${PRODUCT} Setup"
UninstallCaption "${PRODUCT} Uninstall"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright 2026 ${PUBLISHER}. GPL-3.0-or-later"

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh

; CurrentUser or AllUsers.
Var InstallMode
; 1 in the copy that started itself elevated for all users.
Var Elevated
Var ForMe
Var ForAll

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenElevated
!insertmacro MUI_PAGE_WELCOME

; The GPL is no agreement a user must accept to use the program: shown for information, with Next.
!define MUI_PAGE_HEADER_TEXT "License"
!define MUI_PAGE_HEADER_SUBTEXT "Padrune is free software under the GNU General Public License."
!define MUI_LICENSEPAGE_TEXT_TOP "What you may do with Padrune:"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "You need not accept this license to install or use Padrune; it gives you the right to share and change the program. Click Next to continue."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenElevated
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"

Page custom InstallModePage InstallModePageLeave

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES

!define MUI_FINISHPAGE_RUN ""
!define MUI_FINISHPAGE_RUN_TEXT "Start Padrune"
!define MUI_FINISHPAGE_RUN_FUNCTION StartPadrune
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; Functions the installer and the uninstaller share, the uninstaller's named with "un.".
!macro SHARED_FUNCTIONS UN

; Sets $0 to 1 while Padrune runs: its mutex is there, in this session or in any, also where
; it is another user's and cannot be opened (access denied).
Function ${UN}IsPadruneRunning
    StrCpy $0 0
    Push "Global\Padrune"
    Push "Local\Padrune"
    ${For} $3 1 2
        Pop $4
        System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w r4) p.r1 ?e'
        Pop $2
        ${If} $1 P<> 0
            System::Call 'kernel32::CloseHandle(p r1)'
            StrCpy $0 1
        ${ElseIf} $2 = 5
            StrCpy $0 1
        ${EndIf}
    ${Next}
FunctionEnd

; Asks the user to close Padrune until it is closed; Cancel, or a silent run that finds it
; running, ends this run at once, having changed nothing, with status 3.
Function ${UN}WaitUntilPadruneIsClosed
    again:
    Call ${UN}IsPadruneRunning
    StrCmp $0 0 closed
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Padrune is running. Close it (File, Exit), then click Retry.$\r$\n$\r$\nCancel stops here and changes nothing." /SD IDCANCEL IDRETRY again
    SetErrorLevel ${EXIT_PADRUNE_RUNNING}
    Quit
    closed:
FunctionEnd

; Sets $0 to 1 where this process may write for all users (an administrator's elevated rights,
; or an administrator on a system without User Account Control).
Function ${UN}HasAdministratorRights
    UserInfo::GetAccountType
    Pop $1
    StrCpy $0 0
    ${If} $1 == "Admin"
        StrCpy $0 1
    ${EndIf}
FunctionEnd

; Starts this program again with an administrator's rights and the parameters $R0, and waits
; for it: $R1 is its exit status, or empty where it could not start (the user said no).
Function ${UN}RunElevated
    StrCpy $R1 ""
    ; SHELLEXECUTEINFOW, 112 bytes on x64: SEE_MASK_NOCLOSEPROCESS, the "runas" verb.
    System::Call '*(i 112, i 0x40, p $HWNDPARENT, w "runas", w "$EXEPATH", w R0, p 0, i 1, i 0, p 0, p 0, p 0, p 0, i 0, i 0, p 0, p 0) p.r1'
    System::Call 'shell32::ShellExecuteExW(p r1) i.r2'
    ${If} $2 <> 0
        System::Call '*$1(i, i, p, p, p, p, p, i, i, p, p, p, p, i, i, p, p .r3)'
        System::Call 'kernel32::WaitForSingleObject(p r3, i -1)'
        System::Call 'kernel32::GetExitCodeProcess(p r3, *i .r4)'
        System::Call 'kernel32::CloseHandle(p r3)'
        StrCpy $R1 $4
    ${EndIf}
    System::Free $1
FunctionEnd

; The mode: CurrentUser or AllUsers, as /AllUsers or /CurrentUser say, else $0.
Function ${UN}ModeFromCommandLine
    ${GetParameters} $1
    ClearErrors
    ${GetOptions} $1 "/AllUsers" $2
    ${IfNot} ${Errors}
        StrCpy $0 "AllUsers"
    ${EndIf}
    ClearErrors
    ${GetOptions} $1 "/CurrentUser" $2
    ${IfNot} ${Errors}
        StrCpy $0 "CurrentUser"
    ${EndIf}
    ClearErrors
    ${GetOptions} $1 "/Elevated" $2
    ${IfNot} ${Errors}
        StrCpy $Elevated 1
    ${EndIf}
FunctionEnd

!macroend
!insertmacro SHARED_FUNCTIONS ""
!insertmacro SHARED_FUNCTIONS "un."

; Chooses the mode $0: the shell folders of the current user or of all users, and the folder to
; install in, unless /D named one.
Var InstallFolderGiven
Function SetInstallMode
    StrCpy $InstallMode $0
    ${If} $InstallMode == "AllUsers"
        SetShellVarContext all
        ${If} $InstallFolderGiven == ""
            ReadRegStr $INSTDIR HKLM "${SETTINGS_KEY}" "InstallFolder"
            ${If} $INSTDIR == ""
                StrCpy $INSTDIR "$PROGRAMFILES64\${PRODUCT}"
            ${EndIf}
        ${EndIf}
    ${Else}
        SetShellVarContext current
        ${If} $InstallFolderGiven == ""
            ReadRegStr $INSTDIR HKCU "${SETTINGS_KEY}" "InstallFolder"
            ${If} $INSTDIR == ""
                GetKnownFolderPath $INSTDIR {5CD7AEE2-2219-4A67-B85D-6C9CE15660CB} ; FOLDERID_UserProgramFiles
                ${If} $INSTDIR == ""
                    StrCpy $INSTDIR "$LOCALAPPDATA\Programs"
                ${EndIf}
                StrCpy $INSTDIR "$INSTDIR\${PRODUCT}"
            ${EndIf}
        ${EndIf}
    ${EndIf}
FunctionEnd

; For all users, asked for by a process without an administrator's rights: the rest is done by
; a copy of this setup started elevated, from the folder page on (or silently). This one ends
; with its status, and starts Padrune as the user when the copy's finish page asked for it.
Function InstallElevated
    StrCpy $R0 "/AllUsers /Elevated"
    ${If} ${Silent}
        StrCpy $R0 "/S $R0"
    ${EndIf}
    ${If} $InstallFolderGiven != ""
        StrCpy $R0 "$R0 /D=$InstallFolderGiven"
    ${EndIf}
    HideWindow
    Call RunElevated
    ${If} $R1 == ""
        ${IfNot} ${Silent}
            BringToFront
            MessageBox MB_OK|MB_ICONEXCLAMATION "Installing for all users needs an administrator's permission. Choose $\"Just for me$\" to install without it."
            Return
        ${EndIf}
        SetErrorLevel 1
        Quit
    ${EndIf}
    ${If} $R1 = ${EXIT_START_PADRUNE}
        SetShellVarContext current
        ReadRegStr $1 HKLM "${SETTINGS_KEY}" "InstallFolder"
        SetOutPath "$DOCUMENTS"
        Exec '"$1\padrune.exe"'
        StrCpy $R1 0
    ${EndIf}
    SetErrorLevel $R1
    Quit
FunctionEnd

Function .onInit
    StrCpy $InstallFolderGiven $INSTDIR
    StrCpy $Elevated 0
    Call WaitUntilPadruneIsClosed
    ; A new install goes where the last one went, for the user or for all.
    StrCpy $0 "CurrentUser"
    ReadRegStr $1 HKLM "${SETTINGS_KEY}" "InstallFolder"
    ${If} $1 != ""
        StrCpy $0 "AllUsers"
    ${EndIf}
    Call ModeFromCommandLine
    Call SetInstallMode
    ${If} ${Silent}
    ${AndIf} $InstallMode == "AllUsers"
        Call HasAdministratorRights
        ${If} $0 = 0
            Call InstallElevated
        ${EndIf}
    ${EndIf}
FunctionEnd

Function SkipWhenElevated
    ${If} $Elevated = 1
        Abort
    ${EndIf}
FunctionEnd

Function InstallModePage
    ${If} $Elevated = 1
        Abort
    ${EndIf}
    !insertmacro MUI_HEADER_TEXT "Choose Users" "Choose for whom to install Padrune."
    nsDialogs::Create 1018
    Pop $1
    ${NSD_CreateLabel} 0 0 100% 24u "Padrune can be installed for you alone, without an administrator, or for everybody who uses this computer, which needs an administrator's permission."
    Pop $1
    ${NSD_CreateRadioButton} 10u 40u 100% 12u "Just for &me"
    Pop $ForMe
    ${NSD_CreateRadioButton} 10u 58u 100% 12u "For &anyone who uses this computer"
    Pop $ForAll
    ${If} $InstallMode == "AllUsers"
        ${NSD_Check} $ForAll
    ${Else}
        ${NSD_Check} $ForMe
    ${EndIf}
    nsDialogs::Show
FunctionEnd

Function InstallModePageLeave
    ${NSD_GetState} $ForAll $1
    ${If} $1 = ${BST_CHECKED}
        StrCpy $0 "AllUsers"
        Call SetInstallMode
        Call HasAdministratorRights
        ${If} $0 = 0
            Call InstallElevated
            ; Only when the user refused: this page again.
            Abort
        ${EndIf}
    ${Else}
        StrCpy $0 "CurrentUser"
        Call SetInstallMode
    ${EndIf}
FunctionEnd

; Sets $0 to the token's elevation: 2 where this runs elevated beside a limited token of the
; same user, whose programs must not inherit it.
Function ElevationType
    StrCpy $0 1
    System::Call 'advapi32::OpenProcessToken(p -1, i 8, *p .r1) i.r2'
    ${If} $2 <> 0
        System::Call 'advapi32::GetTokenInformation(p r1, i 18, *i .r0, i 4, *i .r3) i.r2'
        System::Call 'kernel32::CloseHandle(p r1)'
    ${EndIf}
FunctionEnd

; The finish page's "Start Padrune": as the user who logged on, never with an administrator's
; rights, in the user's Documents folder, as the Start menu entry starts it (Create then writes
; REGISTER.ADV there, not into the program's folder).
Function StartPadrune
    ${If} $Elevated = 1
        ; The copy that started this one runs as the user: it starts Padrune.
        SetErrorLevel ${EXIT_START_PADRUNE}
        Return
    ${EndIf}
    Call ElevationType
    ${If} $0 = 2
        ; Started elevated by the user: Explorer, which runs as the user, opens the Start menu
        ; entry, which starts Padrune in Documents.
        Exec '"$WINDIR\explorer.exe" "$SMPROGRAMS\${PRODUCT}.lnk"'
        Return
    ${EndIf}
    SetShellVarContext current
    SetOutPath "$DOCUMENTS"
    Exec '"$INSTDIR\padrune.exe"'
FunctionEnd

Section "Padrune" SecProgram
    SectionIn RO
    ; Padrune started meanwhile: its files could not be replaced.
    Call WaitUntilPadruneIsClosed
    !include "${FILES}"
    ; Only the portable zip has this file, which would keep the settings in the program's folder.
    Delete "$INSTDIR\portable"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; The Start menu entry starts Padrune in the user's Documents folder, where Create then
    ; writes REGISTER.ADV. Installed for everybody, the entry names each user's own folder, as
    ; the system's command prompt entry names each user's home.
    ${If} $InstallMode == "AllUsers"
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
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$InstallMode /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}

    WriteRegStr SHCTX "${SETTINGS_KEY}" "InstallFolder" "$INSTDIR"
SectionEnd

Function un.onInit
    StrCpy $Elevated 0
    Call un.WaitUntilPadruneIsClosed
    ; Installed for all users where the machine's record names this folder.
    StrCpy $0 "CurrentUser"
    ReadRegStr $1 HKLM "${SETTINGS_KEY}" "InstallFolder"
    ${If} $1 == $INSTDIR
        StrCpy $0 "AllUsers"
    ${EndIf}
    Call un.ModeFromCommandLine
    StrCpy $InstallMode $0
    ${If} $InstallMode == "AllUsers"
        SetShellVarContext all
        Call un.HasAdministratorRights
        ${If} $0 = 0
            StrCpy $R0 "/AllUsers /Elevated _?=$INSTDIR"
            ${If} ${Silent}
                StrCpy $R0 "/S $R0"
            ${EndIf}
            HideWindow
            Call un.RunElevated
            ${If} $R1 == ""
                StrCpy $R1 1
            ${EndIf}
            SetErrorLevel $R1
            Quit
        ${EndIf}
    ${Else}
        SetShellVarContext current
    ${EndIf}
FunctionEnd

Section "Uninstall"
    Call un.WaitUntilPadruneIsClosed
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
    ; The installer's own value.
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
