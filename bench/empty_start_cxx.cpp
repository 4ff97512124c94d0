// The start of a C++ process linked the way zeichenwerk-cli is (the C++ runtime inside,
// FreeType's libraries loaded, the standard streams set up, as the command-line parser
// sets them up) and nothing else: the floor under its run. Beside empty_start.c, the
// difference is what the C++ runtime costs before a run does anything.

#include <iostream>

int main() {
    return 0;
}
