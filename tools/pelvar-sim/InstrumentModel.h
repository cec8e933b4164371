#pragma once
// The simulated instrument: what it keeps (parameters, calibration, clock, stored
// standards and samples, service values) and how it answers each request.
#include <array>
#include <cstdint>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "MeasurementSource.h"
#include "instrument/protocol/ByteOrder.h"

namespace pelvarsim {

using pelvar::Bytes;

struct Request {
    uint8_t command = 0;
    Bytes payload;
};

struct Answer {
    uint8_t command = 0;
    int status = 0;  // -1: a frame without status byte (transfer data)
    Bytes payload;
};

struct Identity {
    std::string model;
    std::string modelCode;
    std::string firmware;
    int capacity = 1000;
    bool requireCalibration = false;
};

struct StoredRecord {
    uint16_t number = 0;
    uint16_t standard = 0;  // for samples: the standard they belong to
    Colour colour;
    std::tm time{};
    uint8_t illuminant = 0, aperture = 0, specular = 0;
};

// What the instrument keeps across power cycles.
struct InstrumentState {
    std::array<uint8_t, 5> measureParameters{0, 1, 2, 0, 0};
    Bytes chromaticParameters;  // wire form, 30 bytes
    bool black = false, white = false;
    std::vector<StoredRecord> standards;
    std::vector<StoredRecord> samples;
};

// Records in one transfer data frame.
constexpr size_t kRecordsPerFrame = 20;

// Status bytes of refused commands.
constexpr uint8_t kRefused = 1;
constexpr uint8_t kNotCalibrated = 2;
constexpr uint8_t kMemoryFull = 4;

class InstrumentModel {
public:
    InstrumentModel(Identity identity, MeasurementSource source);

    // Stores generated standards, then samples under the first standard.
    void StoreGenerated(int standards, int samplesUnderFirst);
    // Nothing when the request calls for no answer (a stray acknowledgement).
    std::optional<Answer> Handle(const Request& request);
    void SetModel(const std::string& model) { identity_.model = model; }
    // Every transfer ends after this many records (0: after all it was asked for).
    void SetTransferLimit(size_t records) { transferLimit_ = records; }

    const InstrumentState& State() const { return state_; }
    void SetState(InstrumentState state);

private:
    using Handler = Answer (InstrumentModel::*)(pelvar::WireReader&);
    static const std::map<uint8_t, Handler>& Handlers();

    Answer DeviceInfo(pelvar::WireReader&);
    Answer SetMeasureParameters(pelvar::WireReader&);
    Answer GetMeasureParameters(pelvar::WireReader&);
    Answer SetChromaticParameters(pelvar::WireReader&);
    Answer GetChromaticParameters(pelvar::WireReader&);
    Answer Calibrate(pelvar::WireReader&);
    Answer Measure(pelvar::WireReader&);
    Answer TransferRange(pelvar::WireReader&);
    Answer TransferStart(pelvar::WireReader&);
    Answer DeleteData(pelvar::WireReader&);
    Answer WriteStandard(pelvar::WireReader&);
    Answer SetDateTime(pelvar::WireReader&);
    Answer ServiceTexts(pelvar::WireReader&);
    Answer ServiceValues(pelvar::WireReader&);
    Answer ServiceGetValues(pelvar::WireReader&);
    Answer ServiceByte(pelvar::WireReader&);
    Answer ServiceTable(pelvar::WireReader&);
    Answer ServiceGetTable(pelvar::WireReader&);
    Answer SetCompanyName(pelvar::WireReader&);
    Answer GetCompanyName(pelvar::WireReader&);
    Answer SetCalibrationCoefficient(pelvar::WireReader&);
    Answer GetCalibrationCoefficient(pelvar::WireReader&);
    Answer Plain(pelvar::WireReader&);
    std::optional<Answer> Acknowledge(const Request& request);

    Answer Reply(uint8_t status = 0, Bytes payload = {}) const;
    Answer DataFrame();
    bool Full() const;
    std::tm Now() const;
    StoredRecord NewRecord(const Colour& colour, uint16_t number, uint16_t standard) const;
    uint16_t NextStandardNumber() const;
    uint16_t NextSampleNumber(uint16_t standard) const;
    std::vector<const StoredRecord*> Group(uint8_t kind, uint16_t standard) const;

    Identity identity_;
    MeasurementSource source_;
    uint8_t command_ = 0;  // command being answered
    InstrumentState state_;
    time_t clockOffset_ = 0;

    // Transfer in progress: records chosen by the range request, the next one to
    // send, and the sequence number of the data frame awaiting acknowledgement.
    std::optional<std::vector<StoredRecord>> selection_;
    size_t sent_ = 0;
    uint16_t sequence_ = 0;
    Answer lastData_;
    size_t transferLimit_ = 0;

    // Service values, by command that reads them back.
    std::map<uint8_t, Bytes> service_;
    std::map<uint8_t, Bytes> tables_;
    std::map<uint8_t, std::u16string> company_;
    std::array<uint32_t, 25> coefficients_{};
};

}  // namespace pelvarsim
