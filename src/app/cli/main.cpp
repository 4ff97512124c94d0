// zeichenwerk-cli: a font to a BASCOM AVR font text, for builds that make their fonts.

#include "app/cli/cli_job.h"
#include "app/cli/command_line.h"
#include "app/cli/process_start.h"

#include <iostream>

int main(int argc, char** argv) {
    zw::PrepareProcess();
    const zw::CommandLine commandLine = zw::ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (!commandLine.options) {
        return commandLine.exitCode;
    }
    return zw::RunCliJob(*commandLine.options, std::cout, std::cerr);
}
