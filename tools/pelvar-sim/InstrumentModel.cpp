/*
 * Simulates the instrument's side of the protocol. Handle takes each decoded request, records its
 * command and dispatches it through a static table of member handlers. Each handler reads the
 * payload with a WireReader and builds an Answer through Reply. Stored records, settings and
 * calibration flags live in state_, which SetState can replace, while service values, tables,
 * company names and coefficients live in members seeded by the constructor. A transfer runs from
 * TransferRange choosing a selection, to TransferStart sending the first data frame, with each
 * acknowledgement of the frame's sequence number releasing the next until the last.
 */
#include "InstrumentModel.h"

#include <algorithm>
#include <cstring>

#include "instrument/protocol/Commands.h"
#include "instrument/protocol/RecordCodec.h"

namespace pelvarsim {
namespace cmd = pelvar::cmd;
using pelvar::WireReader;
using pelvar::WireWriter;

namespace {

// Means every record in DeleteData, and, when both first and count equal it, a query for the held
// range in TransferRange.
constexpr uint16_t kAll = 0xFFFF;

// Setting commands whose payload the instrument gives back on another command.
const std::map<uint8_t, uint8_t> kReadBackBy = {
    {cmd::kServiceB1, cmd::kServiceB0}, {cmd::kServiceB5, cmd::kServiceB6},
    {cmd::kServiceB7, cmd::kServiceB8}, {cmd::kServiceC6, cmd::kServiceC7},
    {cmd::kServiceC8, cmd::kServiceC9},
};

Bytes U16s(std::initializer_list<uint16_t> values) {
    Bytes out;
    WireWriter w(out);
    for (uint16_t v : values) w.U16(v);
    return out;
}

// These are two selector bytes and seven floats; with four-byte floats this makes the 30 bytes
// that SetState and SetChromaticParameters insist on.
Bytes DefaultChromaticParameters() {
    Bytes out;
    WireWriter w(out);
    w.U8(0);  // CIE L*a*b* C*h*
    w.U8(0);  // dE*
    w.F32(1.0f);
    for (int i = 0; i < 3; ++i) {
        w.F32(-1.0f);
        w.F32(1.0f);
    }
    return out;
}

// std::tm counts months from 0 and years from 1900, so June 2025 becomes month 6, year 2025; the
// record's standard is not carried over.
InstrumentRecord ToInstrumentRecord(const StoredRecord& r) {
    InstrumentRecord out{};
    out.day = uint8_t(r.time.tm_mday);
    out.month = uint8_t(r.time.tm_mon + 1);
    out.year = uint16_t(r.time.tm_year + 1900);
    out.second = uint8_t(r.time.tm_sec);
    out.minute = uint8_t(r.time.tm_min);
    out.hour = uint8_t(r.time.tm_hour);
    out.L = r.colour.L;
    out.a = r.colour.a;
    out.b = r.colour.b;
    out.C = r.colour.C;
    out.h = r.colour.h;
    out.illuminant = r.illuminant;
    out.aperture = r.aperture;
    out.specular = r.specular;
    out.number = r.number;
    return out;
}

}  // namespace

InstrumentModel::InstrumentModel(Identity identity, MeasurementSource source)
    : identity_(std::move(identity)), source_(std::move(source)) {
    // These seed what the getters report until a setter overwrites them; ServiceValues also takes
    // each value's size as the length its setter must send.
    state_.chromaticParameters = DefaultChromaticParameters();
    service_[cmd::kServiceB0] = U16s({1, 2, 3, 4, 5, 6});
    service_[cmd::kServiceB2] = U16s({1024, 1031, 998, 1010, 1002, 1017});
    service_[cmd::kServiceB3] = U16s({310, 320, 330, 410, 420, 430, 7, 8, 9, 10});
    service_[cmd::kServiceB4] = U16s({510, 520, 530, 610, 620, 630, 11, 12, 13, 14});
    service_[cmd::kServiceB6] = U16s({100, 200, 300});
    Bytes texts;
    WireWriter(texts).NarrowString("SIM");
    // Both strings are written one after the other into the same buffer, the layout ServiceTexts
    // stores.
    WireWriter(texts).NarrowString("PV110");
    service_[cmd::kServiceB8] = texts;
    service_[cmd::kServiceC7] = {0};
    service_[cmd::kServiceC9] = {0};
    // Every sixth coefficient, starting at index 0, is 10000, and the rest are 0.
    for (size_t i = 0; i < coefficients_.size(); ++i) coefficients_[i] = i % 6 == 0 ? 10000 : 0;
}

void InstrumentModel::SetState(InstrumentState state) {
    // A state whose chromatic parameters are not 30 bytes gets the defaults, so
    // GetChromaticParameters keeps answering with the right length.
    if (state.chromaticParameters.size() != 30) state.chromaticParameters = DefaultChromaticParameters();
    state_ = std::move(state);
    // The selection refers to the old records, so it is dropped; a following TransferStart is then
    // refused and acknowledgements get no answer.
    selection_.reset();
}

const std::map<uint8_t, InstrumentModel::Handler>& InstrumentModel::Handlers() {
    // Built once on first use; several commands share a handler, which tells them apart by
    // command_.
    static const std::map<uint8_t, Handler> handlers = {
        {cmd::kGetDeviceInfo, &InstrumentModel::DeviceInfo},
        {cmd::kSetMeasureParameters, &InstrumentModel::SetMeasureParameters},
        {cmd::kGetMeasureParameters, &InstrumentModel::GetMeasureParameters},
        {cmd::kSetChromaticParameters, &InstrumentModel::SetChromaticParameters},
        {cmd::kGetChromaticParameters, &InstrumentModel::GetChromaticParameters},
        {cmd::kCalibrate, &InstrumentModel::Calibrate},
        {cmd::kMeasure, &InstrumentModel::Measure},
        {cmd::kTransferRange, &InstrumentModel::TransferRange},
        {cmd::kTransferStart, &InstrumentModel::TransferStart},
        {cmd::kDeleteData, &InstrumentModel::DeleteData},
        {cmd::kServiceAC, &InstrumentModel::ServiceTexts},
        {cmd::kWriteStandard, &InstrumentModel::WriteStandard},
        {cmd::kSetDateTime, &InstrumentModel::SetDateTime},
        {cmd::kServiceB0, &InstrumentModel::ServiceGetValues},
        {cmd::kServiceB1, &InstrumentModel::ServiceValues},
        {cmd::kServiceB2, &InstrumentModel::ServiceGetValues},
        {cmd::kServiceB3, &InstrumentModel::ServiceGetValues},
        {cmd::kServiceB4, &InstrumentModel::ServiceGetValues},
        {cmd::kServiceB5, &InstrumentModel::ServiceValues},
        {cmd::kServiceB6, &InstrumentModel::ServiceGetValues},
        {cmd::kServiceB7, &InstrumentModel::ServiceTexts},
        {cmd::kServiceB8, &InstrumentModel::ServiceGetValues},
        {cmd::kServiceB9, &InstrumentModel::ServiceByte},
        {cmd::kServiceBA, &InstrumentModel::Plain},
        {cmd::kServiceBB, &InstrumentModel::ServiceTable},
        {cmd::kServiceBC, &InstrumentModel::ServiceGetTable},
        {cmd::kServiceC6, &InstrumentModel::ServiceValues},
        {cmd::kServiceC7, &InstrumentModel::ServiceGetValues},
        {cmd::kServiceC8, &InstrumentModel::ServiceValues},
        {cmd::kServiceC9, &InstrumentModel::ServiceGetValues},
        {cmd::kSetCompanyName, &InstrumentModel::SetCompanyName},
        {cmd::kGetCompanyName, &InstrumentModel::GetCompanyName},
        {cmd::kSetCalibrationCoefficient, &InstrumentModel::SetCalibrationCoefficient},
        {cmd::kGetCalibrationCoefficient, &InstrumentModel::GetCalibrationCoefficient},
    };
    return handlers;
}

std::optional<Answer> InstrumentModel::Handle(const Request& request) {
    // Stored before dispatch because Reply labels the answer with it and the service handlers key
    // their storage by it.
    command_ = request.command;
    // Acknowledgements of data frames bypass the table and may get no answer at all.
    if (request.command == cmd::kTransferData) return Acknowledge(request);
    auto handler = Handlers().find(request.command);
    if (handler == Handlers().end()) return Reply(kRefused);
    WireReader in(request.payload);
    return (this->*handler->second)(in);
}

Answer InstrumentModel::Reply(uint8_t status, Bytes payload) const {
    return Answer{command_, status, std::move(payload)};
}

bool InstrumentModel::Full() const {
    // Capacity counts standards and samples together.
    return state_.standards.size() + state_.samples.size() >= size_t(identity_.capacity);
}

std::tm InstrumentModel::Now() const {
    // clockOffset_ comes from SetDateTime, so the clock runs on from the time the PC set.
    time_t now = time(nullptr) + clockOffset_;
    std::tm t{};
    localtime_r(&now, &t);
    return t;
}

StoredRecord InstrumentModel::NewRecord(const Colour& colour, uint16_t number,
                                        uint16_t standard) const {
    StoredRecord r;
    r.number = number;
    r.standard = standard;
    r.colour = colour;
    r.time = Now();
    // The indexes follow the order SetMeasureParameters stores: 0 is the illuminant, 3 the
    // aperture and 4 the specular setting.
    r.illuminant = state_.measureParameters[0];
    r.aperture = state_.measureParameters[3];
    r.specular = state_.measureParameters[4];
    return r;
}

uint16_t InstrumentModel::NextStandardNumber() const {
    // Takes one past the highest number in use, so gaps are not refilled: numbers 1 and 4 give 5,
    // and no standards give 1.
    uint16_t top = 0;
    for (const auto& r : state_.standards) top = std::max(top, r.number);
    return uint16_t(top + 1);
}

uint16_t InstrumentModel::NextSampleNumber(uint16_t standard) const {
    // Samples are numbered separately under each standard.
    uint16_t top = 0;
    for (const auto& r : state_.samples)
        if (r.standard == standard) top = std::max(top, r.number);
    return uint16_t(top + 1);
}

std::vector<const StoredRecord*> InstrumentModel::Group(uint8_t kind, uint16_t standard) const {
    std::vector<const StoredRecord*> group;
    // Kind 0 lists every standard and ignores standard; kind 1 lists that standard's samples. The
    // pointers stay valid only while the record vectors are unchanged.
    if (kind == 0) {
        for (const auto& r : state_.standards) group.push_back(&r);
    } else {
        for (const auto& r : state_.samples)
            if (r.standard == standard) group.push_back(&r);
    }
    return group;
}

void InstrumentModel::StoreGenerated(int standards, int samplesUnderFirst) {
    for (int i = 0; i < standards && !Full(); ++i)
        state_.standards.push_back(NewRecord(source_.Next(), NextStandardNumber(), 0));
    // Samples need a standard to belong to, so one is created when none exists.
    if (samplesUnderFirst > 0 && state_.standards.empty() && !Full())
        state_.standards.push_back(NewRecord(source_.Next(), NextStandardNumber(), 0));
    for (int i = 0; i < samplesUnderFirst && !Full(); ++i) {
        // All generated samples go under the first standard, and every loop stops once memory is
        // full.
        uint16_t standard = state_.standards.front().number;
        state_.samples.push_back(NewRecord(source_.Next(), NextSampleNumber(standard), standard));
    }
}

Answer InstrumentModel::DeviceInfo(WireReader&) {
    Bytes out;
    WireWriter w(out);
    for (const std::string* text : {&identity_.model, &identity_.modelCode, &identity_.firmware})
        w.NarrowString(text->substr(0, 255));
    w.U16(uint16_t(identity_.capacity));
    w.U16(uint16_t(state_.standards.size()));
    w.U16(uint16_t(state_.samples.size()));
    w.U8(state_.white ? 1 : 0);
    w.U8(state_.black ? 1 : 0);
    return Reply(0, out);
}

Answer InstrumentModel::SetMeasureParameters(WireReader& in) {
    ::MeasureParameters p{};
    pelvar::DecodeMeasureParameters(in, p);
    // Short means the payload ran out while decoding; the parameters are kept in the order
    // NewRecord reads them.
    if (in.Short() || !pelvar::MeasureParametersValid(p)) return Reply(kRefused);
    state_.measureParameters = {p.illuminant, p.referenceIlluminant1, p.referenceIlluminant2, p.aperture, p.specular};
    return Reply();
}

Answer InstrumentModel::GetMeasureParameters(WireReader&) {
    return Reply(0, Bytes(state_.measureParameters.begin(), state_.measureParameters.end()));
}

Answer InstrumentModel::SetChromaticParameters(WireReader& in) {
    if (in.Remaining() < 30) return Reply(kRefused);
    Bytes p(30);
    for (auto& v : p) v = in.U8();
    // Only the two selector bytes are range-checked; the rest is stored as sent.
    if (p[0] > 3 || p[1] > 10) return Reply(kRefused);
    state_.chromaticParameters = p;
    return Reply();
}

Answer InstrumentModel::GetChromaticParameters(WireReader&) {
    return Reply(0, state_.chromaticParameters);
}

Answer InstrumentModel::Calibrate(WireReader& in) {
    // Type 0 marks the black tile calibrated and type 1 the white one; Measure can demand both.
    uint8_t type = in.U8();
    if (in.Short() || type > 1) return Reply(kRefused);
    (type == 0 ? state_.black : state_.white) = true;
    // Raw detector readings of the tile, as the instrument reports them.
    Bytes out;
    WireWriter w(out);
    for (uint32_t v : type == 0 ? std::array<uint32_t, 5>{212, 230, 198, 205, 221}
                                : std::array<uint32_t, 5>{60210, 61877, 59432, 60001, 60555})
        w.U32(v);
    return Reply(0, out);
}

Answer InstrumentModel::Measure(WireReader& in) {
    uint8_t kind = in.U8();
    if (in.Short() || kind > 1) return Reply(kRefused);
    // A bad kind is refused before the calibration demand is checked, and that comes before a full
    // memory.
    if (identity_.requireCalibration && !(state_.black && state_.white)) return Reply(kNotCalibrated);
    if (Full()) return Reply(kMemoryFull);
    Colour c = source_.Next();
    if (kind == 0) {
        state_.standards.push_back(NewRecord(c, NextStandardNumber(), 0));
    } else {
        // A sample belongs to the most recently stored standard, or to standard 0 when there is
        // none.
        uint16_t standard = state_.standards.empty() ? 0 : state_.standards.back().number;
        state_.samples.push_back(NewRecord(c, NextSampleNumber(standard), standard));
    }
    Bytes out;
    WireWriter w(out);
    pelvar::EncodeMeasureResult(w, {c.L, c.a, c.b, c.C, c.h});
    return Reply(0, out);
}

Answer InstrumentModel::TransferRange(WireReader& in) {
    uint8_t kind = in.U8();
    uint16_t standard = in.U16();
    uint16_t first = in.U16();
    uint16_t count = in.U16();
    selection_.reset();
    // Every field is read and the old selection dropped before validation, so even a refused
    // request ends a transfer in progress.
    if (in.Short() || kind > 1) return Reply(kRefused);
    auto group = Group(kind, standard);
    auto describe = [&](uint16_t start, uint16_t n) {
        Bytes out;
        WireWriter w(out);
        pelvar::EncodeTransferRange(w, kind, standard, start, n);
        return out;
    };
    // Describes everything held in the group, starting at 1, or at 0 when the group is empty.
    Bytes held = describe(group.empty() ? 0 : 1, uint16_t(group.size()));
    // A range query and a request beyond what is held are both answered with
    // a refusal that tells the range held.
    if (first == kAll && count == kAll) return Reply(kRefused, held);
    // first is zero-based and the sum is taken in size_t so it cannot wrap. With five records,
    // first 3 and count 3 reach 6 and are refused. First 1 and count 3 select the second to fourth
    // records, and the reply reports start 2.
    if (count == 0 || size_t(first) + count > group.size()) return Reply(kRefused, held);
    selection_.emplace();
    for (size_t i = first; i < size_t(first) + count; ++i) selection_->push_back(*group[i]);
    // transferLimit_ shortens what the frames carry, while the reply still states the requested
    // count.
    if (transferLimit_ > 0 && selection_->size() > transferLimit_) selection_->resize(transferLimit_);
    sent_ = 0;
    return Reply(0, describe(uint16_t(first + 1), count));
}

Answer InstrumentModel::TransferStart(WireReader&) {
    if (!selection_) return Reply(kRefused);
    // Frames are numbered from 1; an acknowledgement must carry the current number to release the
    // next frame.
    sequence_ = 1;
    return DataFrame();
}

Answer InstrumentModel::DataFrame() {
    // Each frame holds up to kRecordsPerFrame records; with K per frame, 2K+1 records go out as
    // three frames, the third holding one record and the last flag.
    size_t n = std::min(kRecordsPerFrame, selection_->size() - sent_);
    bool last = sent_ + n == selection_->size();
    Bytes out;
    WireWriter w(out);
    w.U16(sequence_);
    w.U8(last ? 1 : 0);
    for (size_t i = 0; i < n; ++i) pelvar::EncodeInstrumentRecord(w, ToInstrumentRecord((*selection_)[sent_ + i]));
    sent_ += n;
    // After the last frame the selection is gone, so its acknowledgement gets no answer and a new
    // TransferStart is refused.
    if (last) selection_.reset();
    // The frame is kept so that a wrong or short acknowledgement is answered by sending it again.
    lastData_ = Answer{cmd::kTransferData, -1, out};
    return lastData_;
}

std::optional<Answer> InstrumentModel::Acknowledge(const Request& request) {
    if (!selection_) return std::nullopt;
    WireReader in(request.payload);
    uint16_t acknowledged = in.U16();
    if (in.Short() || acknowledged != sequence_) return lastData_;  // send it again
    ++sequence_;
    return DataFrame();
}

Answer InstrumentModel::DeleteData(WireReader& in) {
    uint8_t kind = in.U8();
    uint16_t number = in.U16();
    if (in.Short() || kind > 1) return Reply(kRefused);
    auto belongs = [number](const StoredRecord& r) { return r.standard == number; };
    if (kind == 1) {
        // With kind 1 the number names a standard: its samples are removed, or with kAll every
        // sample, and removing none is not refused.
        if (number == kAll)
            state_.samples.clear();
        else
            std::erase_if(state_.samples, belongs);
        return Reply();
    }
    // Deleting every standard clears the samples too.
    if (number == kAll) {
        state_.standards.clear();
        state_.samples.clear();
        return Reply();
    }
    // A standard goes with its samples.
    if (std::erase_if(state_.standards, [number](const StoredRecord& r) { return r.number == number; }) == 0)
        return Reply(kRefused);
    std::erase_if(state_.samples, belongs);
    return Reply();
}

Answer InstrumentModel::WriteStandard(WireReader& in) {
    float L = in.F32(), a = in.F32(), b = in.F32();
    // The record takes its number and time before the rest of the payload is read; its parameters
    // are then replaced by the payload's.
    StoredRecord r = NewRecord(FromLab(L, a, b), NextStandardNumber(), 0);
    r.illuminant = in.U8();
    r.aperture = in.U8();
    r.specular = in.U8();
    // Validation comes before the memory check, so a malformed request is refused even when memory
    // is full.
    if (in.Short() || r.illuminant > 10 || r.aperture > 3 || r.specular > 1) return Reply(kRefused);
    if (Full()) return Reply(kMemoryFull);
    state_.standards.push_back(r);
    return Reply();
}

Answer InstrumentModel::SetDateTime(WireReader& in) {
    std::tm t{};
    // Fields arrive as hour, minute, year from 2000, month and day; for example, 14, 30, 25, 6, 1
    // sets 1 June 2025 at 14:30.
    t.tm_hour = in.U8();
    t.tm_min = in.U8();
    t.tm_year = 100 + in.U8();
    // The byte is promoted to int, so month 0 becomes -1 and is refused rather than wrapping.
    t.tm_mon = in.U8() - 1;
    t.tm_mday = in.U8();
    t.tm_isdst = -1;
    // Days are checked only against 31; mktime normalises an impossible date, so 31 June becomes 1
    // July.
    bool valid = !in.Short() && t.tm_hour < 24 && t.tm_min < 60 && t.tm_mon >= 0 &&
                 t.tm_mon < 12 && t.tm_mday >= 1 && t.tm_mday <= 31;
    if (!valid) return Reply(kRefused);
    // Only the offset from the system clock is kept, so the set time keeps running.
    clockOffset_ = mktime(&t) - time(nullptr);
    return Reply();
}

Answer InstrumentModel::ServiceTexts(WireReader& in) {
    Bytes raw;
    WireWriter w(raw);
    // Reading and rewriting the two strings drops anything sent after them.
    w.NarrowString(in.NarrowString());
    w.NarrowString(in.NarrowString());
    if (in.Short()) return Reply(kRefused);
    // B7's texts are kept for B8 to report; other commands routed here, such as AC, are only
    // acknowledged.
    if (auto target = kReadBackBy.find(command_); target != kReadBackBy.end())
        service_[target->second] = raw;
    return Reply();
}

Answer InstrumentModel::ServiceValues(WireReader& in) {
    // at() finds an entry because only setters listed in kReadBackBy reach this handler.
    uint8_t target = kReadBackBy.at(command_);
    // The length a setter must send is the size of the value it replaces, such as 12 bytes for B1
    // while B0 holds six 16-bit values; extra bytes are ignored.
    size_t size = service_[target].size();
    if (in.Remaining() < size) return Reply(kRefused);
    Bytes raw(size);
    for (auto& v : raw) v = in.U8();
    service_[target] = raw;
    return Reply();
}

Answer InstrumentModel::ServiceGetValues(WireReader&) { return Reply(0, service_[command_]); }

Answer InstrumentModel::ServiceByte(WireReader& in) {
    uint8_t value = in.U8();
    if (in.Short()) return Reply(kRefused);
    service_[command_] = {value};
    return Reply();
}

Answer InstrumentModel::ServiceTable(WireReader& in) {
    uint8_t index = in.U8();
    // The index byte comes first, then exactly 36 bytes; a missing index leaves nothing remaining,
    // so it is refused here too.
    if (in.Remaining() < 36) return Reply(kRefused);
    Bytes raw(36);
    for (auto& v : raw) v = in.U8();
    tables_[index] = raw;
    return Reply();
}

Answer InstrumentModel::ServiceGetTable(WireReader& in) {
    uint8_t index = in.U8();
    if (in.Short()) return Reply(kRefused);
    Bytes out{index};
    auto table = tables_.find(index);
    // The reply echoes the index before the 36 bytes, which are zeros for a table never written.
    Bytes values = table == tables_.end() ? Bytes(36, 0) : table->second;
    out.insert(out.end(), values.begin(), values.end());
    return Reply(0, out);
}

Answer InstrumentModel::SetCompanyName(WireReader& in) {
    uint8_t line = in.U8();
    std::u16string name = in.WideString();
    // Names may hold up to 20 UTF-16 code units, and any line byte is accepted.
    if (in.Short() || name.size() > 20) return Reply(kRefused);
    company_[line] = name;
    return Reply();
}

Answer InstrumentModel::GetCompanyName(WireReader& in) {
    uint8_t line = in.U8();
    if (in.Short()) return Reply(kRefused);
    Bytes out;
    // A line never set reads back as an empty name.
    WireWriter(out).WideString(company_[line]);
    return Reply(0, out);
}

Answer InstrumentModel::SetCalibrationCoefficient(WireReader& in) {
    // The payload must cover every coefficient at four bytes each.
    if (in.Remaining() < 4 * coefficients_.size()) return Reply(kRefused);
    // The PC sends these in its own (little-endian) byte order.
    for (auto& value : coefficients_) {
        uint32_t v = 0;
        // For example, the bytes 10 27 00 00 in hex give 0x2710, which is 10000.
        for (int shift = 0; shift < 32; shift += 8) v |= uint32_t(in.U8()) << shift;
        value = v;
    }
    return Reply();
}

Answer InstrumentModel::GetCalibrationCoefficient(WireReader&) {
    Bytes out;
    WireWriter w(out);
    // Only the first five coefficients are returned, written in WireWriter's own byte order.
    for (size_t i = 0; i < 5; ++i) w.U32(coefficients_[i]);
    return Reply(0, out);
}

// Gives an empty success answer, used for BA.
Answer InstrumentModel::Plain(WireReader&) { return Reply(); }

}  // namespace pelvarsim
