// tavella-cli records list: the records of a record file in the program's list order.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "records/ListOrder.h"
#include "records/RecordFile.h"
#include "tools/tavella-cli/Commands.h"
#include "tools/tavella-cli/Options.h"
#include "tools/tavella-cli/Output.h"
#include "tools/tavella-cli/RecordListing.h"

namespace cli {
namespace {

// Exit status 1, used both when FILE cannot be opened and when it is damaged; usage errors come
// from UsageError instead.
constexpr int kExitBadFile = 1;

constexpr const char* kHelp =
    "Usage: tavella-cli records list [--csv] [--kind standard|sample|database] FILE\n"
    "List the records of the record file FILE (such as TargetData.dat), one line\n"
    "per record, in the order the program's record lists show them.\n"
    "\n"
    "Each line holds, separated by tabs:\n"
    "  name, number, date and time (YYYY-MM-DD HH:MM:SS; empty when the record's\n"
    "  time stamp is no real time), L*, a*, b*, C*, h (four decimals, '.' as the\n"
    "  decimal point), illuminant, aperture and specular names (empty for a code\n"
    "  that names none).\n"
    "Names are written in UTF-8.\n"
    "\n"
    "Options:\n"
    "      --csv        write a header line and comma-separated fields instead;\n"
    "                   fields holding a comma or a quote are quoted\n"
    "  -k, --kind KIND  the list the file holds, for its order: standard (default),\n"
    "                   sample or database (samples named by words sort by name)\n"
    "  -h, --help       display this help and exit\n"
    "\n"
    "Exit status: 0 when the whole file was listed; 1 when FILE cannot be read or\n"
    "is damaged (the records it still holds are listed); 2 when the command line\n"
    "is wrong.\n";

// --kind (short -k) takes a value, while the false third field makes --csv a plain flag, which is
// why RunList only tests whether "csv" is present.
constexpr OptionSpec kSpecs[] = {{"kind", 'k'}, {"csv", '\0', false}};

// Prints "tavella-cli: PATH: PROBLEM" on standard error and returns status 1, so callers can
// return its result directly.
int BadFile(Io io, const std::string& path, const std::string& problem)
{
    io.err << "tavella-cli: " << path << ": " << problem << '\n';
    return kExitBadFile;
}

// What is wrong with the file beside what a load takes from it; empty when nothing.
std::string Damage(const std::string& path, const records::LoadResult& loaded)
{
    // With ec set, file_size gives no usable size, and only loaded.damaged can then report damage.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // Expected size is 4 bytes plus 72 per record read: 3 records give 4 + 216 = 220 bytes. An
    // empty file that yielded no records is expected to be 0 bytes, so it counts as whole.
    const auto expected = loaded.loaded == 0 && size == 0 ? 0 : 4 + 72 * loaded.loaded;
    // A failed size query alone is never reported as damage; the message gives the actual size and
    // the number of whole records read.
    if (loaded.damaged || (!ec && size != expected))
        return "damaged record file (" + std::to_string(size) + " bytes): its count does not match the " +
               std::to_string(loaded.loaded) + " whole records read";
    return {};
}

// All command-line checks come before the file is touched, so a usage error exits 2 without
// reading anything.
int RunList(std::span<const std::string> args, Io io)
{
    const ParsedOptions opts = ParseOptions(args, kSpecs);
    // A parse error wins over --help, so a wrong line prints the usage error even when -h is also
    // present.
    if (!opts.error.empty()) return UsageError(io, "records", opts.error);
    if (opts.help) {
        io.out << kHelp;
        return kExitOk;
    }
    const std::string kind(ValueOr(opts, "kind", "standard"));
    if (kind != "standard" && kind != "sample" && kind != "database")
        return UsageError(io, "records", "unknown kind '" + kind + "' (standard, sample or database)");
    if (opts.operands.empty()) return UsageError(io, "records", "missing record file");
    if (opts.operands.size() > 1) return UsageError(io, "records", "unexpected operand '" + opts.operands[1] + "'");

    const std::string& path = opts.operands[0];
    std::error_code ec;
    // A folder is caught before the read so that it gets its own message; if the query itself
    // fails, ec is ignored and the read below reports the problem.
    if (std::filesystem::is_directory(path, ec)) return BadFile(io, path, "is a folder, not a record file");
    records::RecordList list;
    const records::LoadResult loaded = records::ReadRecordFile(path, list);
    // The message comes from errno as the failed read left it, so nothing may run between the read
    // and this line.
    if (!loaded.opened) return BadFile(io, path, std::strerror(errno));

    // Only kind "sample" passes true, so "standard" and "database" produce the same order here.
    const std::vector<std::size_t> order = records::ListControlOrder(records::NamesOf(list), kind == "sample");
    const bool csv = opts.values.contains("csv");
    // The listing is written before the damage check, so a damaged file still lists what was read
    // and then exits 1.
    io.out << RecordListing(list, order, csv ? ListingFormat::Csv : ListingFormat::Text);
    const std::string damage = Damage(path, loaded);
    return damage.empty() ? kExitOk : BadFile(io, path, damage);
}

}  // namespace

// Dispatches on the first argument: help is recognised only there, and "list" and "csv" receive
// the remaining arguments.
int RunRecords(std::span<const std::string> args, Io io)
{
    if (args.empty()) return UsageError(io, "records", "missing subcommand (list or csv)");
    if (args[0] == "-h" || args[0] == "--help") {
        io.out << kHelp << "\nSee also 'tavella-cli records csv --help' for the CSV export.\n";
        return kExitOk;
    }
    if (args[0] == "list") return RunList(args.subspan(1), io);
    if (args[0] == "csv") return RunRecordsCsv(args.subspan(1), io);
    return UsageError(io, "records", "unknown subcommand '" + args[0] + "'");
}

}  // namespace cli
