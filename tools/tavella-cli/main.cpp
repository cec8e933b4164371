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
    if (!std::cout) {  // answers lost (disk full, closed pipe) must not read as success
        std::cerr << "tavella-cli: write error\n";
        return status == 0 ? 1 : status;
    }
    return status;
}
