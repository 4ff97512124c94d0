#include "app/cli/process_start.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <initializer_list>
#include <io.h>
#include <windows.h>

namespace zw {

namespace {

UINT consoleOutputBefore = 0;

void GiveBackConsoleOutput() {
    if (consoleOutputBefore != 0) {
        SetConsoleOutputCP(consoleOutputBefore);
    }
}

} // namespace

void PrepareProcess() {
    // A font text written to standard output ("-o -") keeps its CR LF: in text mode the C
    // library would make CR CR LF of it, and it would read a ^Z as the end of input.
    for (FILE* stream : {stdin, stdout, stderr}) {
        _setmode(_fileno(stream), _O_BINARY);
    }
    // The program's texts are UTF-8 (its manifest makes arguments and file names UTF-8
    // too); a console shows them so only while its output code page is UTF-8. The
    // console's own is put back at the end, as the shell that started the run had it.
    const UINT before = GetConsoleOutputCP();
    if (before != 0 && before != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
        consoleOutputBefore = before;
        std::atexit(GiveBackConsoleOutput);
    }
}

} // namespace zw
