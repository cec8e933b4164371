// tavella-cli: the colorimetry engine on the command line.
#include <iostream>
#include <string>
#include <vector>

#include "tools/tavella-cli/Commands.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = cli::RunCli(args, {std::cin, std::cout, std::cerr});
    std::cout.flush();
    return status;
}
