#pragma once
// Record names: at most 15 bytes of code page 936 text, NUL-terminated in a
// 16-byte field. Every text here is code page 936 bytes (convert UTF-8 from the
// user interface with platform::Utf8ToGbk first); cuts never split a
// double-byte character.
#include <cstddef>
#include <string>
#include <string_view>

#include "records/FileNode.h"

namespace records {

inline constexpr std::size_t kMaxNameBytes = 15;

// Stores the name cut to 15 bytes; the rest of the field is zero.
void SetRecordName(T_FILE_NODE& record, std::string_view gbkName);
// The name up to its NUL (at most 16 bytes even when the field lacks a NUL).
std::string_view RecordName(const T_FILE_NODE& record);
// The name as the user interface shows it: UTF-8.
std::string RecordNameUtf8(const T_FILE_NODE& record);

// A record measured on the PC: the prefix without surrounding white space
// followed by the sequence text of the measurement dialog; when both are empty,
// the sequence number ("%d", the list count plus one).
std::string PcMeasurementName(std::string_view prefix, std::string_view sequenceText, int sequenceNumber);

// A record taken over from the instrument as a standard (or as a sample without
// a standard number): "%s.%d" of prefix and record number, or "%d" without prefix.
std::string InstrumentRecordName(std::string_view prefix, int recordNumber);

// A record taken over as a sample of standard standardNumber. sampleFormat is
// the translation of "Std.%d-Sample.%d" in the caller's language; it is filled
// with the standard number and the record number. With a prefix, "%s-%s" of
// prefix and that text is used when shorter than 16 bytes, else the text alone.
// A standard number of 0 or less gives InstrumentRecordName. A format that is
// not made of exactly two "%d" (and "%%") is not used: the English one is.
std::string InstrumentSampleName(std::string_view prefix, int standardNumber, int recordNumber,
                                 std::string_view sampleFormat);

}  // namespace records
