/*
 * Writes and removes the registry keys under HKEY_CLASSES_ROOT through which the Windows shell
 * starts the program for kovatp links and .kova files. SetupKOVATP builds one command line and
 * stores it twice, under the link scheme itself and, by way of SetupKOVAFILE, under the file type;
 * UnSetupKOVATP takes both away again. The helpers open, use and close a key within one call, so
 * no handle is carried from step to step.
 */
#include "platform/shell_registration.h"

#ifdef Q_OS_WIN

#include <QDir>

#include <windows.h>

namespace tintara::platform {

namespace {

// The registry's narrow-character interface: texts in the system's code page.
// No result is looked at: every step is tried whatever the one before did.
void CreateRegKey(HKEY root, const char* path) {
    // RegCreateKeyA opens a key that is already there, so a repeated setup runs through the same
    // steps.
    HKEY key = nullptr;
    if (RegCreateKeyA(root, path, &key) == ERROR_SUCCESS) RegCloseKey(key);
}

// RegDeleteKeyA refuses a key that still has subkeys, so callers must delete from the innermost
// key outwards.
void DeleteRegKey(HKEY root, const char* path) { RegDeleteKeyA(root, path); }

// Opens the key and does not create it, so removing a value cannot bring a missing key into being.
// An empty name means the key's default value.
void DeleteRegValue(HKEY root, const char* path, const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyA(root, path, &key) != ERROR_SUCCESS) return;
    RegDeleteValueA(key, name);
    RegCloseKey(key);
}

// Creates the key if it is missing. The length counts the closing zero: "kovafile" has 8
// characters and is stored as 9 bytes.
void SetRegString(HKEY root, const char* path, const char* name, const QByteArray& text) {
    HKEY key = nullptr;
    if (RegCreateKeyA(root, path, &key) != ERROR_SUCCESS) return;
    // With its terminating zero byte, as string values are stored.
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.constData()), DWORD(text.size() + 1));
    RegCloseKey(key);
}

void SetRegDword(HKEY root, const char* path, const char* name, DWORD number) {
    HKEY key = nullptr;
    if (RegCreateKeyA(root, path, &key) != ERROR_SUCCESS) return;
    RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    RegCloseKey(key);
}

// "executable" "%1": the shell puts the opened file or link in place of %1.
QByteArray commandText(const QString& executablePath) {
    // C:/My Apps/t.exe gives "C:\My Apps\t.exe" "%1". Without the quotes, a blank in either path
    // would split it into several arguments.
    return "\"" + QDir::toNativeSeparators(executablePath).toLocal8Bit() + "\" \"%1\"";
}

// The default value of .kova names the class kovafile, and the shell finds the command below that
// class. The extension is linked last, when the class is already filled.
void SetupKOVAFILE(const QByteArray& command) {
    CreateRegKey(HKEY_CLASSES_ROOT, "kovafile");
    SetRegString(HKEY_CLASSES_ROOT, "kovafile", "", "Tintara Template");
    CreateRegKey(HKEY_CLASSES_ROOT, "kovafile\\shell");
    CreateRegKey(HKEY_CLASSES_ROOT, "kovafile\\shell\\open");
    CreateRegKey(HKEY_CLASSES_ROOT, "kovafile\\shell\\open\\command");
    SetRegString(HKEY_CLASSES_ROOT, "kovafile\\shell\\open\\command", "", command);
    CreateRegKey(HKEY_CLASSES_ROOT, ".kova");
    SetRegString(HKEY_CLASSES_ROOT, ".kova", "", "kovafile");
}

// The extension goes first, so it does not point at a class that is half removed; the class then
// goes from the inside out.
void UnSetupKOVAFILE() {
    DeleteRegValue(HKEY_CLASSES_ROOT, "kovafile", "");
    DeleteRegValue(HKEY_CLASSES_ROOT, "kovafile\\shell", "");
    DeleteRegKey(HKEY_CLASSES_ROOT, ".kova");
    DeleteRegKey(HKEY_CLASSES_ROOT, "kovafile\\shell\\open\\command");
    DeleteRegKey(HKEY_CLASSES_ROOT, "kovafile\\shell\\open");
    DeleteRegKey(HKEY_CLASSES_ROOT, "kovafile\\shell");
    DeleteRegKey(HKEY_CLASSES_ROOT, "kovafile");
}

}  // namespace

void SetupKOVATP(const QString& executablePath) {
    const QByteArray command = commandText(executablePath);
    CreateRegKey(HKEY_CLASSES_ROOT, "kovatp");
    SetRegString(HKEY_CLASSES_ROOT, "kovatp", "", "URL:Tintara Transfer Protocol");
    SetRegDword(HKEY_CLASSES_ROOT, "kovatp", "EditFlags", 2);
    // The presence of this value, not its text, tells the shell that the key is a link scheme.
    SetRegString(HKEY_CLASSES_ROOT, "kovatp", "URL Protocol", "");
    CreateRegKey(HKEY_CLASSES_ROOT, "kovatp\\shell");
    CreateRegKey(HKEY_CLASSES_ROOT, "kovatp\\shell\\open");
    CreateRegKey(HKEY_CLASSES_ROOT, "kovatp\\shell\\open\\command");
    SetRegString(HKEY_CLASSES_ROOT, "kovatp\\shell\\open\\command", "", command);
    SetupKOVAFILE(command);
}

void UnSetupKOVATP() {
    DeleteRegValue(HKEY_CLASSES_ROOT, "kovatp", "");
    DeleteRegValue(HKEY_CLASSES_ROOT, "kovatp", "EditFlags");
    DeleteRegValue(HKEY_CLASSES_ROOT, "kovatp", "URL Protocol");
    DeleteRegValue(HKEY_CLASSES_ROOT, "kovatp\\shell\\open\\command", "");
    DeleteRegKey(HKEY_CLASSES_ROOT, "kovatp\\shell\\open\\command");
    DeleteRegKey(HKEY_CLASSES_ROOT, "kovatp\\shell\\open");
    DeleteRegKey(HKEY_CLASSES_ROOT, "kovatp\\shell");
    DeleteRegKey(HKEY_CLASSES_ROOT, "kovatp");
    UnSetupKOVAFILE();
}

}  // namespace tintara::platform

#endif
