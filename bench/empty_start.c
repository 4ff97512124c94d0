/* The start of a C process with FreeType's libraries and nothing else, as a C converter
 * such as otf2bdf starts: the floor under its run. empty_start_cxx.cpp is the same for
 * C++ linked the way zeichenwerk-cli is. */

int main(void) {
    return 0;
}
