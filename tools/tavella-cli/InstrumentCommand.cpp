// tavella-cli instrument: the instrument on the command line, for production
// lines: information, calibration, a measurement, taking its records over into
// a record file and clearing them. The same library calls and record store as
// the program's dialogs.
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>

#include "app/measure/InstrumentTransfer.h"
#include "app/measure/UploadBatch.h"
#include "instrument/api/Pelvar.h"
#include "platform/CodePage.h"
#include "records/RecordNames.h"
#include "records/RecordStore.h"
#include "tools/tavella-cli/Commands.h"
#include "tools/tavella-cli/Options.h"
#include "tools/tavella-cli/Output.h"

namespace cli {
namespace {

// The instrument or the record file failed the command.
constexpr int kExitFailed = 3;
constexpr uint16_t kAllRecords = 0xFFFF;

constexpr const char* kHelp =
    "Usage: tavella-cli instrument ACTION --com N [OPTION]... [FILE]\n"
    "Work with the instrument on serial port COM N (as the port table names it).\n"
    "\n"
    "Actions:\n"
    "  info                    print the instrument's model, version, capacity,\n"
    "                          stored records and calibration state\n"
    "  calibrate black|white   calibrate on black or on the white plate\n"
    "  measure [--kind K]      take a reading (K: standard or sample, default sample)\n"
    "                          and print L* a* b* C* h on one line\n"
    "  upload --kind K [--standard S] [--prefix P] [--overwrite] FILE\n"
    "                          take over all the instrument's standards (K standard)\n"
    "                          or the samples of instrument standard S (K sample)\n"
    "                          into the record file FILE, created when missing;\n"
    "                          standards are named P.N (or N without a prefix),\n"
    "                          samples Std.S-Sample.N (P-Std.S-Sample.N while that\n"
    "                          stays under 16 bytes), N being the instrument's\n"
    "                          record number, which also becomes the record's\n"
    "                          number; a name already in FILE is skipped and\n"
    "                          reported, or replaced with --overwrite\n"
    "  delete --kind K [--standard S]\n"
    "                          delete all standards (and with them all samples), or\n"
    "                          the samples of standard S (all samples without S)\n"
    "\n"
    "Options:\n"
    "  -c, --com N        COM number of the instrument's port (1-255)\n"
    "  -k, --kind K       standard or sample\n"
    "  -s, --standard S   instrument standard number (1-65535)\n"
    "  -p, --prefix P     name prefix of uploaded records\n"
    "      --overwrite    replace records of the same name when uploading\n"
    "  -h, --help         display this help and exit\n"
    "\n"
    "Numbers are printed as \"%.6f\" in the C locale. The instrument library's\n"
    "frame traces are not shown.\n"
    "Exit status: 0 on success; 1 when the instrument ended an upload before it\n"
    "had sent every record it announced (what came was stored); 2 when the command\n"
    "line is wrong; 3 when the instrument or the record file failed.\n";

constexpr OptionSpec kSpecs[] = {{"com", 'c'}, {"kind", 'k'}, {"standard", 's'}, {"prefix", 'p'}};

// The instrument library traces every frame on standard output; while it works
// for a command those lines go nowhere, so the output holds the answers alone.
class QuietTraces {
public:
    // Saves the real standard output descriptor with dup before redirecting it, so the destructor
    // can put it back; if dup fails (negative), stdout is never redirected.
    QuietTraces() : saved_(dup(STDOUT_FILENO))
    {
        // Flushes C stdio first so text already buffered for the real stdout is written there and
        // not to /dev/null.
        std::fflush(stdout);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Redirects only when both descriptors exist; otherwise the traces stay visible and the
        // command still runs.
        if (saved_ >= 0 && null >= 0) dup2(null, STDOUT_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietTraces()
    {
        // Flushes before restoring so trace text the library left in the stdio buffer goes to
        // /dev/null and does not appear after the answers.
        std::fflush(stdout);
        if (saved_ < 0) return;
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }
    QuietTraces(const QuietTraces&) = delete;
    QuietTraces& operator=(const QuietTraces&) = delete;

private:
    int saved_;
};

// Passed to every action: io.out is the buffer RunInstrument writes out after the traces are
// silenced, and overwrite is --overwrite, which ParseOptions never sees.
struct Context {
    Io io;
    ParsedOptions options;
    bool overwrite = false;
};

// Needs the whole text to be an integer in low..high: "12x", " 3", an empty text and "300" against
// 1..255 all give nothing.
std::optional<int> Number(std::string_view text, int low, int high)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

// Message for a library result code; any code not listed gives "Unknown error".
const char* ResultText(ResultCode rc)
{
    switch (rc) {
    case PV_SUCCESS: return "The operation is successful";
    case PV_DEVICE_NOT_FOUND: return "Device not found";
    case PV_DEVICE_ALREADY_OPEN: return "Device has opened";
    case PV_OPEN_DEVICE_FAILED: return "Open device failed";
    case PV_INVALID_HANDLE: return "Invalid device handle";
    case PV_TIMEOUT: return "Overtime";
    case PV_DEVICE_BUSY: return "Device is busy";
    case PV_INVALID_COMMAND: return "Invalid command";
    case PV_COMMAND_FAILED: return "Execute command failed";
    case PV_GET_RESULT_FAILED: return "Get result failed";
    case PV_INVALID_PARAMETERS: return "Invalid parameters";
    case PV_SYSTEM_CALL_ERROR: return "System call error";
    }
    return "Unknown error";
}

// Writes the step, the library's message and the numeric code on io.err, then returns exit status
// 3, so an action can end with "return Failed(...)".
int Failed(Context& c, const std::string& what, ResultCode rc)
{
    c.io.err << "tavella-cli: " << what << ": " << ResultText(rc) << " (" << int(rc) << ")\n";
    return kExitFailed;
}

// Deleter handing the object to Pelvar::Release, so each return path of an action releases the
// instrument, including the one where OpenDevice failed.
struct Release {
    void operator()(Pelvar* p) const { Pelvar::Release(p); }
};
using Instrument = std::unique_ptr<Pelvar, Release>;

// The instrument on the port of --com, or nothing after saying why.
Instrument Open(Context& c, int& status)
{
    // A missing --com falls back to an empty text, which Number rejects, so a missing port and a
    // bad port give the same usage error.
    const auto com = Number(ValueOr(c.options, "com", ""), 1, 255);
    if (!com) {
        status = UsageError(c.io, "instrument", "--com N (1-255) is required");
        return nullptr;
    }
    Instrument instrument(Pelvar::Create());
    const ResultCode rc = instrument->OpenDevice(*com);
    if (rc != PV_SUCCESS) {
        status = Failed(c, "no instrument on COM" + std::to_string(*com), rc);
        return nullptr;
    }
    return instrument;
}

// --kind as 0 (standard) or 1 (sample); nothing after a usage error.
std::optional<uint8_t> Kind(Context& c, std::string_view fallback, int& status)
{
    // Upload and Delete pass an empty fallback, so they need --kind; Measure passes "sample". Case
    // is ignored, so "Standard" is accepted.
    const std::string_view kind = ValueOr(c.options, "kind", fallback);
    if (SameIgnoringCase(kind, "standard")) return uint8_t(0);
    if (SameIgnoringCase(kind, "sample")) return uint8_t(1);
    status = UsageError(c.io, "instrument", kind.empty() ? "--kind standard|sample is required"
                                                          : "unknown kind '" + std::string(kind) + "'");
    return std::nullopt;
}

// --standard as 1..65535, 0 without it; nothing after a usage error.
std::optional<int> StandardNumber(Context& c, int& status)
{
    // Without --standard the answer is 0 and status is untouched; an explicit "0" is outside
    // 1..65535 and is a usage error, so 0 only ever means absent.
    const std::string_view text = ValueOr(c.options, "standard", "");
    if (text.empty()) return 0;
    const auto number = Number(text, 1, 0xFFFF);
    if (!number) status = UsageError(c.io, "instrument", "bad standard number '" + std::string(text) + "'");
    return number;
}

int Info(Context& c)
{
    int status = 0;
    Instrument instrument = Open(c, status);
    if (!instrument) return status;
    DeviceInfo info{};
    const ResultCode rc = instrument->GetDeviceInfo(&info);
    if (rc != PV_SUCCESS) return Failed(c, "device information", rc);
    // Reads at most 40 bytes of each character field, stopping at the first NUL, and passes them
    // through platform::GbkToUtf8 before printing.
    const auto text = [](const char* field) { return platform::GbkToUtf8(std::string(field, strnlen(field, 40))); };
    c.io.out << "Model: " << text(info.model) << '\n'
             << "Model code: " << text(info.modelCode) << '\n'
             << "Firmware: " << text(info.firmwareVersion) << '\n'
             << "Capacity: " << info.capacity << '\n'
             << "Standards: " << info.storedStandards << '\n'
             << "Samples: " << info.storedSamples << '\n'
             << "Black calibrated: " << (info.blackCalibrated ? "yes" : "no") << '\n'
             << "White calibrated: " << (info.whiteCalibrated ? "yes" : "no") << '\n';
    return kExitOk;
}

int Calibrate(Context& c)
{
    // Needs exactly one operand, compared with case, unlike --kind: "Black" is a usage error.
    const auto& operands = c.options.operands;
    if (operands.size() != 1 || (operands[0] != "black" && operands[0] != "white"))
        return UsageError(c.io, "instrument", "calibrate needs black or white");
    int status = 0;
    Instrument instrument = Open(c, status);
    if (!instrument) return status;
    // black is passed to the library as 0 and white as 1.
    const ResultCode rc = instrument->Calibrate(operands[0] == "black" ? 0 : 1, nullptr);
    if (rc != PV_SUCCESS) return Failed(c, operands[0] + " calibration failed", rc);
    c.io.out << operands[0] << " calibration completed\n";
    return kExitOk;
}

int Measure(Context& c)
{
    int status = 0;
    // Kind 1 (sample) when --kind is not given.
    const auto kind = Kind(c, "sample", status);
    if (!kind) return status;
    Instrument instrument = Open(c, status);
    if (!instrument) return status;
    MeasureResult reading{};
    const ResultCode rc = instrument->Measure(&reading, *kind);
    if (rc != PV_SUCCESS) return Failed(c, "measure failed", rc);
    c.io.out << FormatNumber(reading.L) << ' ' << FormatNumber(reading.a) << ' ' << FormatNumber(reading.b) << ' '
             << FormatNumber(reading.C) << ' ' << FormatNumber(reading.h) << '\n';
    return kExitOk;
}

// The record file, created empty when missing; false after saying why.
bool LoadRecordFile(Context& c, records::RecordStore& store, int selector, const std::string& path)
{
    // Filesystem errors are not reported here: a failed is_directory counts as not a folder, and a
    // failed exists leads to an attempt to create the file.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        c.io.err << "tavella-cli: " << path << " is a folder, not a record file\n";
        return false;
    }
    if (!std::filesystem::exists(path, ec)) {
        // Append mode creates an empty file without truncating one that appeared since the exists
        // check.
        std::FILE* created = std::fopen(path.c_str(), "ab");
        if (!created) {
            c.io.err << "tavella-cli: cannot create " << path << '\n';
            return false;
        }
        std::fclose(created);
    }
    // The path must be set on this selector before Load reads it.
    store.SetPath(selector, path);
    const records::LoadResult loaded = store.Load(selector);
    if (!loaded.opened) {
        c.io.err << "tavella-cli: cannot read " << path << '\n';
        return false;
    }
    // A file whose record count disagrees with its size is refused, so nothing is added to it.
    if (loaded.damaged) {
        c.io.err << "tavella-cli: " << path << " is not a whole record file (its count disagrees with its size)\n";
        return false;
    }
    return true;
}

int Upload(Context& c)
{
    int status = 0;
    const auto kind = Kind(c, "", status);
    if (!kind) return status;
    const auto standard = StandardNumber(c, status);
    if (!standard) return status;
    // For samples the standard selects which instrument records are read and is part of their
    // names; for standards it is optional.
    if (*kind == 1 && *standard == 0) return UsageError(c.io, "instrument", "--kind sample needs --standard S");
    if (c.options.operands.size() != 1) return UsageError(c.io, "instrument", "upload needs one record FILE");
    const std::string path = c.options.operands[0];
    // The store reports its own problems through this callback on io.err.
    records::RecordStore store([&c](std::string_view message) { c.io.err << "tavella-cli: " << message << '\n'; });
    const int selector = *kind == 0 ? records::kStandardList : records::kSampleList;
    // The record file is checked before the instrument is opened, so a bad FILE fails without any
    // instrument traffic.
    if (!LoadRecordFile(c, store, selector, path)) return kExitFailed;
    Instrument instrument = Open(c, status);
    if (!instrument) return status;

    // For kind 0 the standard number is passed as given, 0 when --standard was absent.
    const measure::InstrumentList read =
        measure::ReadWholeList(instrument.get(), *kind, static_cast<uint16_t>(*standard));
    if (read.rc != PV_SUCCESS) return Failed(c, "reading the instrument's records", read.rc);
    measure::BatchNaming naming;
    naming.kind = *kind;
    // The prefix is passed through platform::Utf8ToGbk before naming; an absent --prefix gives an
    // empty prefix.
    naming.gbkPrefix = platform::Utf8ToGbk(std::string(ValueOr(c.options, "prefix", "")));
    naming.standardNumber = *standard;
    const auto batch = measure::BuildUploadBatch(read.records, naming);
    std::size_t skipped = 0;
    // The callback answers whether the records in store.Pending() replace records of the same
    // name; without --overwrite each is reported on io.err and their count becomes skipped.
    const records::TakeOverResult result = measure::StoreUploadBatch(store, *kind, batch, [&] {
        if (!c.overwrite) {
            for (const T_FILE_NODE& r : store.Pending())
                c.io.err << "tavella-cli: skipped " << records::RecordNameUtf8(r)
                         << ": the name is in " << path << " already (--overwrite replaces it)\n";
            skipped = store.Pending().size();
        }
        return c.overwrite;
    });
    // The summary is printed even when some records failed, so what was stored is always reported.
    c.io.out << "stored " << result.appended << ", replaced " << result.replaced << ", skipped " << skipped
             << " of " << read.records.size() << " records\n";
    // A failure to store takes precedence over an early end: status 3 rather than 1.
    if (result.failed > 0) return kExitFailed;
    // Records that did arrive are already stored; the short upload only changes the exit status to
    // 1.
    if (read.EndedEarly()) {
        c.io.err << "tavella-cli: the instrument sent only " << read.records.size() << " of " << read.asked
                 << " records\n";
        return kExitBadLine;
    }
    return kExitOk;
}

int Delete(Context& c)
{
    int status = 0;
    const auto kind = Kind(c, "", status);
    if (!kind) return status;
    const auto standard = StandardNumber(c, status);
    if (!standard) return status;
    // Delete takes no operands; a stray FILE is a usage error rather than being ignored.
    if (!c.options.operands.empty()) return UsageError(c.io, "instrument", "delete takes no FILE");
    Instrument instrument = Open(c, status);
    if (!instrument) return status;
    // Only samples of a given standard use its number; everything else deletes all. Example:
    // --kind sample --standard 7 passes 7, --kind standard --standard 7 passes kAllRecords.
    const auto number = *kind == 1 && *standard > 0 ? static_cast<uint16_t>(*standard) : kAllRecords;
    const ResultCode rc = instrument->DeleteData(*kind, number);
    if (rc != PV_SUCCESS) return Failed(c, "delete failed", rc);
    return kExitOk;
}

}  // namespace

int RunInstrument(std::span<const std::string> args, Io io)
{
    // The action must come first; "-h" or "--help" there prints help without parsing anything
    // else.
    if (args.empty()) return UsageError(io, "instrument", "missing action");
    const std::string action = args[0];
    if (action == "-h" || action == "--help") {
        io.out << kHelp;
        return kExitOk;
    }
    // --overwrite is a flag; take it out before the options that carry values.
    std::vector<std::string> rest;
    bool overwrite = false;
    // --overwrite is removed wherever it stands, even after "--", so it never reaches
    // ParseOptions, which would reject it as unrecognised.
    for (const std::string& a : args.subspan(1)) {
        if (a == "--overwrite") overwrite = true;
        else rest.push_back(a);
    }
    const ParsedOptions options = ParseOptions(rest, kSpecs);
    // Help is printed when -h or --help came before any parse error, since ParseOptions stops at
    // the first error.
    if (options.help) {
        io.out << kHelp;
        return kExitOk;
    }
    if (!options.error.empty()) return UsageError(io, "instrument", options.error);
    using Action = int (*)(Context&);
    // Action names are matched exactly, with case.
    const std::pair<const char*, Action> actions[] = {
        {"info", Info}, {"calibrate", Calibrate}, {"measure", Measure}, {"upload", Upload}, {"delete", Delete}};
    for (const auto& [name, run] : actions) {
        if (action != name) continue;
        // Answers are buffered because standard output is redirected while the action runs; they
        // are written only after it is restored.
        std::ostringstream answers;
        Context c{Io{io.in, answers, io.err}, options, overwrite};
        int status = 0;
        {
            QuietTraces quiet;
            status = run(c);
        }
        io.out << answers.str();
        return status;
    }
    // Reached only after every option was parsed without error, so a bad option is reported before
    // an unknown action.
    return UsageError(io, "instrument", "unknown action '" + action + "'");
}

}  // namespace cli
