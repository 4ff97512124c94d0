; The setup program of Zeichenwerk for Windows. scripts/windows_qt.sh makes it with
; Debian's NSIS from the folder of files it assembled:
;   makensis -INPUTCHARSET UTF8 -DVERSION=0.1.0 -DLISTS=... -DSIZE_KB=... -DICON=... -DOUTFILE=...
; LISTS is a folder with install.nsh (the files, put in place) and uninstall.nsh (exactly
; those files and their folders, removed again), both written from that folder.
;   Zeichenwerk-Setup-VERSION.exe            asks, then installs
;   Zeichenwerk-Setup-VERSION.exe /S         installs without asking
;   Zeichenwerk-Setup-VERSION.exe /S /PATH   and puts zeichenwerk-cli on the user's search path
;   /D=FOLDER (last) installs into FOLDER instead of "C:\Program Files\Zeichenwerk".

Unicode true
; A 64-bit setup for 64-bit programs; NSIS's default 32-bit stub would need Windows' 32-bit
; layer, which not every system has.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WordFunc.nsh
!include Sections.nsh
!include WinMessages.nsh

!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zeichenwerk"
!define PROGID "Zeichenwerk.Fonttext"
; Where zeichenwerk-cli.exe lies: a folder of its own, so that the search path does not
; lead other programs to the Qt DLLs beside the window.
!define CLI_DIR "$INSTDIR\bin"

Name "Zeichenwerk ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Zeichenwerk"
InstallDirRegKey HKLM "${UNINST_KEY}" "InstallLocation"
RequestExecutionLevel admin
BrandingText "Zeichenwerk ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_SMALLDESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\zeichenwerk.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Zeichenwerk starten"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "Zeichenwerk"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "Zeichenwerk ${VERSION} einrichten"
VIAddVersionKey /LANG=${LANG_GERMAN} "CompanyName" "Zeichenwerk-Projekt"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "Zeichenwerk-Projekt"

Section "Zeichenwerk" SecMain
    SectionIn RO
    SetShellVarContext all
    !include "${LISTS}/install.nsh"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortCut "$SMPROGRAMS\Zeichenwerk.lnk" "$INSTDIR\zeichenwerk.exe" "" \
        "$INSTDIR\zeichenwerk.exe" 0 SW_SHOWNORMAL "" "BASCOM-Fonttexte aus Schriften machen"

    ; "Apps" (and "Programme und Features") list it with its uninstaller.
    WriteRegStr HKLM "${UNINST_KEY}" "DisplayName" "Zeichenwerk"
    WriteRegStr HKLM "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINST_KEY}" "Publisher" "Zeichenwerk-Projekt"
    WriteRegStr HKLM "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\zeichenwerk.exe,0"
    WriteRegStr HKLM "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINST_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINST_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINST_KEY}" "NoRepair" 1
    WriteRegDWORD HKLM "${UNINST_KEY}" "EstimatedSize" ${SIZE_KB}

    ; .font files get Zeichenwerk under "Öffnen mit", without taking the program that
    ; opens them on a double click from the user.
    WriteRegStr HKLM "Software\Classes\${PROGID}" "" "BASCOM-Fonttext"
    WriteRegStr HKLM "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\zeichenwerk.exe,0"
    WriteRegStr HKLM "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\zeichenwerk.exe" "%1"'
    WriteRegStr HKLM "Software\Classes\.font\OpenWithProgids" "${PROGID}" ""
    WriteRegStr HKLM "Software\Classes\Applications\zeichenwerk.exe" "FriendlyAppName" "Zeichenwerk"
    WriteRegStr HKLM "Software\Classes\Applications\zeichenwerk.exe\SupportedTypes" ".font" ""
    WriteRegStr HKLM "Software\Classes\Applications\zeichenwerk.exe\shell\open\command" "" \
        '"$INSTDIR\zeichenwerk.exe" "%1"'
    ; SHCNE_ASSOCCHANGED: Explorer reads the associations anew.
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section /o "zeichenwerk-cli im Suchpfad (PATH)" SecPath
    ; The user's own search path (HKCU), so that "zeichenwerk-cli" works in every new
    ; console. NSIS's strings hold 1024 characters: a longer search path would come back
    ; cut short, and is left as it is.
    ClearErrors
    ReadRegStr $0 HKCU "Environment" "Path"
    StrLen $1 $0
    IntOp $2 ${NSIS_MAX_STRLEN} - 2
    ${If} $1 > $2
        MessageBox MB_OK|MB_ICONEXCLAMATION "Der Suchpfad (PATH) ist zu lang, um ihn hier \
            sicher zu ändern. Bitte „${CLI_DIR}“ von Hand eintragen." /SD IDOK
        DetailPrint "Suchpfad nicht geändert: zu lang"
    ${Else}
        ${WordAdd} "$0" ";" "+${CLI_DIR}" $3
        WriteRegExpandStr HKCU "Environment" "Path" "$3"
        WriteRegDWORD HKLM "${UNINST_KEY}" "CliInPath" 1
        SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
    ${EndIf}
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SecMain} "Das Fenster, zeichenwerk-cli, Qt und die Lizenztexte; \
        ein Eintrag im Startmenü, .font-Dateien unter „Öffnen mit“."
    !insertmacro MUI_DESCRIPTION_TEXT ${SecPath} "Trägt „${CLI_DIR}“ in Ihren Suchpfad ein: \
        zeichenwerk-cli lässt sich dann in jeder neuen Eingabeaufforderung aufrufen."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/PATH" $R1
    ${IfNot} ${Errors}
        !insertmacro SelectSection ${SecPath}
    ${EndIf}
FunctionEnd

Section "Uninstall"
    SetShellVarContext all
    !include "${LISTS}/uninstall.nsh"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\Zeichenwerk.lnk"

    ReadRegDWORD $0 HKLM "${UNINST_KEY}" "CliInPath"
    ${If} $0 == 1
        ReadRegStr $1 HKCU "Environment" "Path"
        StrLen $2 $1
        IntOp $3 ${NSIS_MAX_STRLEN} - 2
        ${If} $2 <= $3
            ${un.WordAdd} "$1" ";" "-${CLI_DIR}" $4
            WriteRegExpandStr HKCU "Environment" "Path" "$4"
            SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
        ${EndIf}
    ${EndIf}

    DeleteRegKey HKLM "Software\Classes\${PROGID}"
    DeleteRegValue HKLM "Software\Classes\.font\OpenWithProgids" "${PROGID}"
    DeleteRegKey /ifempty HKLM "Software\Classes\.font\OpenWithProgids"
    DeleteRegKey /ifempty HKLM "Software\Classes\.font"
    DeleteRegKey HKLM "Software\Classes\Applications\zeichenwerk.exe"
    DeleteRegKey HKLM "${UNINST_KEY}"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
