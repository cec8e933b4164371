/*
 * Turns an InstrumentState into line-based text and back, and moves that text to and from disk.
 * FormatState writes a fixed header line, then one line each for the measure parameters, the
 * chromatic bytes and the calibration values, then one line per stored standard and per sample.
 * ParseState checks the header, then reads the remaining lines by their first word, in any order.
 * LoadState feeds a file's whole text through ParseState. SaveState replaces the file by writing a
 * sibling .tmp file and renaming it over the target.
 */
#include "StateFile.h"

#include <cstdio>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace pelvarsim {
namespace {

constexpr const char* kMagic = "pelvar-sim-state 1";

// Each record is one line: the kind word, the number and the standard, then the date and the time
// as two space-separated fields. L, a and b follow with 9 significant digits, enough for a float
// to read back to the same value. The three codes are cast to int so they are not written as
// characters.
void WriteRecord(std::ostream& out, const char* kind, const StoredRecord& r) {
    out << kind << ' ' << r.number << ' ' << r.standard << ' '
        << std::put_time(&r.time, "%Y-%m-%d %H:%M:%S") << ' ' << std::setprecision(9)
        << r.colour.L << ' ' << r.colour.a << ' ' << r.colour.b << ' ' << int(r.illuminant) << ' '
        << int(r.aperture) << ' ' << int(r.specular) << '\n';
}

bool ReadRecord(std::istream& in, StoredRecord& r) {
    float L, a, b;
    int illuminant, aperture, specular;
    in >> r.number >> r.standard >> std::get_time(&r.time, "%Y-%m-%d %H:%M:%S") >> L >> a >> b >>
        illuminant >> aperture >> specular;
    // Codes outside illuminant 0..10, aperture 0..3 or specular 0..1 reject the line. The stream
    // check also catches a missing field or a time that get_time could not read.
    if (!in || illuminant < 0 || illuminant > 10 || aperture < 0 || aperture > 3 || specular < 0 ||
        specular > 1)
        return false;
    r.colour = FromLab(L, a, b);
    r.illuminant = uint8_t(illuminant);
    r.aperture = uint8_t(aperture);
    r.specular = uint8_t(specular);
    return true;
}

}  // namespace

std::string FormatState(const InstrumentState& state) {
    std::ostringstream out;
    out << kMagic << "\nparameters";
    for (uint8_t v : state.measureParameters) out << ' ' << int(v);
    out << "\nchromatic ";
    // Each byte becomes exactly two hex digits (5 becomes 05), so the parser can split the text
    // into fixed pairs.
    for (uint8_t v : state.chromaticParameters) out << std::hex << std::setw(2) << std::setfill('0') << int(v);
    // This goes back to decimal and space fill. Without it, the calibration values and every
    // record after them would be written in hex.
    out << std::dec << std::setfill(' ') << "\ncalibrated " << state.black << ' ' << state.white << '\n';
    for (const auto& r : state.standards) WriteRecord(out, "standard", r);
    for (const auto& r : state.samples) WriteRecord(out, "sample", r);
    return out.str();
}

std::optional<InstrumentState> ParseState(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kMagic) {
        error = "not a pelvar-sim state file";
        return std::nullopt;
    }
    InstrumentState state;
    int lineNumber = 1;
    while (std::getline(in, line)) {
        ++lineNumber;
        std::istringstream fields(line);
        std::string key;
        // Blank lines are skipped.
        if (!(fields >> key)) continue;
        bool ok = true;
        if (key == "parameters") {
            for (auto& v : state.measureParameters) {
                int n = -1;
                fields >> n;
                // A missing number leaves the stream failed and n at -1, so either check rejects
                // it.
                ok = ok && fields && n >= 0 && n <= 10;
                v = uint8_t(n);
            }
        } else if (key == "chromatic") {
            std::string hex;
            fields >> hex;
            // Exactly 60 hex digits, that is 30 bytes, are required; any other length fails the
            // line.
            ok = hex.size() == 60;
            for (size_t i = 0; ok && i < hex.size(); i += 2) {
                unsigned v = 0;
                ok = std::sscanf(hex.c_str() + i, "%2x", &v) == 1;
                state.chromaticParameters.push_back(uint8_t(v));
            }
        } else if (key == "calibrated") {
            fields >> state.black >> state.white;
            ok = bool(fields);
        } else if (key == "standard" || key == "sample") {
            StoredRecord r;
            ok = ReadRecord(fields, r);
            (key == "standard" ? state.standards : state.samples).push_back(r);
        } else {
            // An unknown key is an error, not ignored.
            ok = false;
        }
        if (!ok) {
            error = "line " + std::to_string(lineNumber) + ": cannot read \"" + line + "\"";
            return std::nullopt;
        }
    }
    return state;
}

std::optional<InstrumentState> LoadState(const std::string& path, std::string& error) {
    std::ifstream in(path);
    // A file that cannot be opened returns empty with error left untouched. main tells this case
    // apart from a bad file by the empty error.
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    auto state = ParseState(text.str(), error);
    if (!state) error = path + ": " + error;
    return state;
}

bool SaveState(const std::string& path, const std::string& text) {
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << text;
        if (!out.flush()) return false;
    }
    // rename replaces an existing target, so the path holds either the old text or the whole new
    // text.
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace pelvarsim
