/* Starts a program the way Windows starts one with windows from a command
 * prompt or from Explorer, for the installer test under Wine (Wine would
 * otherwise hand its own standard streams on):
 *
 *   launch console COMMAND...   no standard handles; this program's console
 *                               (the command prompt's) is the parent's
 *   launch none COMMAND...      no standard handles and no console at all
 *
 * Waits for the program and ends with its exit code. Built by
 * scripts/windows-test.sh with mingw-w64. */
#include <stdio.h>
#include <string.h>
#include <wchar.h>
#include <windows.h>

int wmain(int argc, wchar_t **argv) {
    if (argc < 3) {
        fputs("launch console|none COMMAND...\n", stderr);
        return 125;
    }
    /* The command line after the mode, as it was given. */
    const wchar_t *line = GetCommandLineW();
    const wchar_t *rest = wcsstr(line, argv[1]);
    if (!rest) return 125;
    rest += wcslen(argv[1]);
    while (*rest == L' ') ++rest;
    wchar_t *command = _wcsdup(rest);
    if (wcscmp(argv[1], L"none") == 0) FreeConsole();
    STARTUPINFOW si;
    PROCESS_INFORMATION pi;
    memset(&si, 0, sizeof si);
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES; /* all three NULL */
    if (!CreateProcessW(NULL, command, NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) {
        fprintf(stderr, "launch: cannot start (error %lu)\n", GetLastError());
        return 126;
    }
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 127;
    GetExitCodeProcess(pi.hProcess, &code);
    return (int)code;
}
