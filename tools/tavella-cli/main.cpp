// tavella-cli: the colorimetry engine on the command line.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "tools/tavella-cli/FdStreams.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return cli::RunOnDescriptors(args, STDIN_FILENO, STDOUT_FILENO, std::cerr);
}
