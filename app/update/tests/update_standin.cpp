// Stands in for the main program in the update tests: appends the version text
// of its installation to the marker file, then ends or waits.
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

int main(int argc, char** argv)
{
    const auto root = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    std::ifstream in(root / "share/tavella/version.txt");
    std::ostringstream version;
    version << in.rdbuf();
    if (const char* marker = std::getenv("TAVELLA_STANDIN_MARKER")) std::ofstream(marker, std::ios::app) << version.str() << "\n";
    if (argc > 1 && std::strcmp(argv[1], "--stay-hard") == 0) ::signal(SIGTERM, SIG_IGN);
    if (argc > 1 && std::strncmp(argv[1], "--stay", 6) == 0)
        while (true) ::pause();
    return 0;
}
