// Service commands: only their payloads are fixed. Output pointers must not be null
// (an answer is never written through a null pointer).
#include <cstring>
#include <string_view>

#include "instrument/protocol/ColorimeterCom.h"
#include "instrument/protocol/RecordCodec.h"

namespace pelvar {
namespace {

// The upper bound for each text sent by ServiceAC and ServiceB7.
constexpr size_t kMaxNarrowString = 255;

// Null is refused before strlen is reached, and so is any text longer than 255 characters.
bool NarrowOk(const char* s) { return s && std::strlen(s) <= kMaxNarrowString; }

// The two wire strings go out in argument order; callers validate both first.
Bytes TwoNarrowStrings(const char* first, const char* second) {
    Bytes payload;
    WireWriter w(payload);
    w.NarrowString(first);
    w.NarrowString(second);
    return payload;
}

// A fold over all pointers that is true only when none is null, so calls with nowhere to store the
// answer are refused before any request goes out.
template <typename... P>
bool AllSet(P*... p) {
    return ((p != nullptr) && ...);
}

}  // namespace

// Both strings are checked before anything is sent.
ResultCode ColorimeterCom::ServiceAC(const char* first, const char* second) {
    if (!NarrowOk(first) || !NarrowOk(second)) return PV_INVALID_PARAMETERS;
    return Exchange(cmd::kServiceAC, TwoNarrowStrings(first, second), cmd::kCommandTimeoutMs);
}

// The answer is read as six 16-bit values: three into first, then three into second.
ResultCode ColorimeterCom::ServiceB0(uint16_t first[3], uint16_t second[3]) {
    if (!AllSet(first, second)) return PV_INVALID_PARAMETERS;
    AnswerPtr answer;
    ResultCode rc = Exchange(cmd::kServiceB0, {}, cmd::kCommandTimeoutMs, &answer);
    if (rc == PV_SUCCESS) {
        WireReader r(answer->bytes);
        for (int i = 0; i < 3; ++i) first[i] = r.U16();
        for (int i = 0; i < 3; ++i) second[i] = r.U16();
    }
    return rc;
}

// Twelve-byte payload of six 16-bit values in argument order; only the answer's status counts.
ResultCode ColorimeterCom::ServiceB1(uint16_t v1, uint16_t v2, uint16_t v3, uint16_t v4, uint16_t v5, uint16_t v6) {
    Bytes payload;
    WireWriter w(payload);
    for (uint16_t v : {v1, v2, v3, v4, v5, v6}) w.U16(v);
    return Exchange(cmd::kServiceB1, payload, cmd::kCommandTimeoutMs);
}

// Each pointer receives one 16-bit value, in the order of the answer.
ResultCode ColorimeterCom::ServiceB2(uint16_t* v1, uint16_t* v2, uint16_t* v3, uint16_t* v4, uint16_t* v5,
                                     uint16_t* v6) {
    if (!AllSet(v1, v2, v3, v4, v5, v6)) return PV_INVALID_PARAMETERS;
    AnswerPtr answer;
    ResultCode rc = Exchange(cmd::kServiceB2, {}, cmd::kCommandTimeoutMs, &answer);
    if (rc == PV_SUCCESS) {
        WireReader r(answer->bytes);
        for (uint16_t* p : {v1, v2, v3, v4, v5, v6}) *p = r.U16();
    }
    return rc;
}

// ServiceB3 and ServiceB4 share this because their answers have the same 20-byte layout: three,
// three, then four 16-bit values.
ResultCode ColorimeterCom::ServiceThreeAndFour(uint8_t command, uint16_t first[3], uint16_t second[3], uint16_t* v1,
                                               uint16_t* v2, uint16_t* v3, uint16_t* v4) {
    if (!AllSet(first, second, v1, v2, v3, v4)) return PV_INVALID_PARAMETERS;
    AnswerPtr answer;
    ResultCode rc = Exchange(command, {}, cmd::kCommandTimeoutMs, &answer);
    if (rc == PV_SUCCESS) {
        WireReader r(answer->bytes);
        for (int i = 0; i < 3; ++i) first[i] = r.U16();
        for (int i = 0; i < 3; ++i) second[i] = r.U16();
        for (uint16_t* p : {v1, v2, v3, v4}) *p = r.U16();
    }
    return rc;
}

ResultCode ColorimeterCom::ServiceB3(uint16_t first[3], uint16_t second[3], uint16_t* v1, uint16_t* v2, uint16_t* v3,
                                     uint16_t* v4) {
    return ServiceThreeAndFour(cmd::kServiceB3, first, second, v1, v2, v3, v4);
}

ResultCode ColorimeterCom::ServiceB4(uint16_t first[3], uint16_t second[3], uint16_t* v1, uint16_t* v2, uint16_t* v3,
                                     uint16_t* v4) {
    return ServiceThreeAndFour(cmd::kServiceB4, first, second, v1, v2, v3, v4);
}

// Six-byte payload of three 16-bit values in argument order.
ResultCode ColorimeterCom::ServiceB5(uint16_t v1, uint16_t v2, uint16_t v3) {
    Bytes payload;
    WireWriter w(payload);
    for (uint16_t v : {v1, v2, v3}) w.U16(v);
    return Exchange(cmd::kServiceB5, payload, cmd::kCommandTimeoutMs);
}

// The three values are read in answer order.
ResultCode ColorimeterCom::ServiceB6(uint16_t* v1, uint16_t* v2, uint16_t* v3) {
    if (!AllSet(v1, v2, v3)) return PV_INVALID_PARAMETERS;
    AnswerPtr answer;
    ResultCode rc = Exchange(cmd::kServiceB6, {}, cmd::kCommandTimeoutMs, &answer);
    if (rc == PV_SUCCESS) {
        WireReader r(answer->bytes);
        for (uint16_t* p : {v1, v2, v3}) *p = r.U16();
    }
    return rc;
}

ResultCode ColorimeterCom::ServiceB7(const char* first, const char* second) {
    if (!NarrowOk(first) || !NarrowOk(second)) return PV_INVALID_PARAMETERS;
    return Exchange(cmd::kServiceB7, TwoNarrowStrings(first, second), cmd::kCommandTimeoutMs);
}

// Each buffer must hold 20 characters; a text of 20 or more fills it without a terminator, as
// CopyFixedText does.
ResultCode ColorimeterCom::ServiceB8(char first[20], char second[20]) {
    if (!AllSet(first, second)) return PV_INVALID_PARAMETERS;
    AnswerPtr answer;
    ResultCode rc = Exchange(cmd::kServiceB8, {}, cmd::kCommandTimeoutMs, &answer);
    if (rc == PV_SUCCESS) {
        WireReader r(answer->bytes);
        CopyFixedText(first, 20, r.NarrowString());
        CopyFixedText(second, 20, r.NarrowString());
    }
    return rc;
}

// The value is the only payload byte.
ResultCode ColorimeterCom::ServiceB9(uint8_t value) {
    return Exchange(cmd::kServiceB9, {value}, cmd::kCommandTimeoutMs);
}

// Empty payload; only the answer's status is checked.
ResultCode ColorimeterCom::ServiceBA() { return Exchange(cmd::kServiceBA, {}, cmd::kCommandTimeoutMs); }

// 37-byte payload: the index, then nine 32-bit values.
ResultCode ColorimeterCom::ServiceBB(uint8_t index, const uint32_t table[9]) {
    if (!table) return PV_INVALID_PARAMETERS;
    Bytes payload;
    WireWriter w(payload);
    w.U8(index);
    for (int i = 0; i < 9; ++i) w.U32(table[i]);
    return Exchange(cmd::kServiceBB, payload, cmd::kCommandTimeoutMs);
}

// The index is the only payload byte; the first answer byte is skipped before the nine values are
// read.
ResultCode ColorimeterCom::ServiceBC(uint8_t index, uint32_t table[9]) {
    if (!table) return PV_INVALID_PARAMETERS;
    AnswerPtr answer;
    ResultCode rc = Exchange(cmd::kServiceBC, {index}, cmd::kCommandTimeoutMs, &answer);
    if (rc == PV_SUCCESS) {
        WireReader r(answer->bytes);
        r.Skip(1);
        for (int i = 0; i < 9; ++i) table[i] = r.U32();
    }
    return rc;
}

ResultCode ColorimeterCom::ServiceC6(uint8_t value) {
    return Exchange(cmd::kServiceC6, {value}, cmd::kCommandTimeoutMs);
}

// Only the first answer byte is used.
ResultCode ColorimeterCom::ServiceC7(uint8_t* value) {
    if (!value) return PV_INVALID_PARAMETERS;
    AnswerPtr answer;
    ResultCode rc = Exchange(cmd::kServiceC7, {}, cmd::kCommandTimeoutMs, &answer);
    if (rc == PV_SUCCESS) *value = WireReader(answer->bytes).U8();
    return rc;
}

// The value is the only payload byte.
ResultCode ColorimeterCom::ServiceC8(uint8_t value) {
    return Exchange(cmd::kServiceC8, {value}, cmd::kCommandTimeoutMs);
}

// Only the first answer byte is used.
ResultCode ColorimeterCom::ServiceC9(uint8_t* value) {
    if (!value) return PV_INVALID_PARAMETERS;
    AnswerPtr answer;
    ResultCode rc = Exchange(cmd::kServiceC9, {}, cmd::kCommandTimeoutMs, &answer);
    if (rc == PV_SUCCESS) *value = WireReader(answer->bytes).U8();
    return rc;
}

}  // namespace pelvar
