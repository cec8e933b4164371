// Uploading stored standards or samples: the range query, then the data frames, each
// but the last acknowledged.
#include "instrument/protocol/ColorimeterCom.h"
#include "instrument/protocol/RecordCodec.h"

namespace pelvar {
namespace {

// Sent as both start and count when no records are wanted, so the request asks only for the range
// the instrument holds.
constexpr uint16_t kWholeRange = 0xFFFF;

}  // namespace

ResultCode ColorimeterCom::TransferData(TransferRequest* request) {
    if (!request || request->kind > 1) return PV_INVALID_PARAMETERS;
    if (request->kind == 1 && request->standardNumber == 0) return PV_INVALID_PARAMETERS;
    const bool wantRecords = request->records != nullptr;
    // Start is 1-based here and goes out one lower, so start 1 is sent as 0; a zero start or count
    // is refused before anything is sent.
    if (wantRecords && (request->start == 0 || request->count == 0)) return PV_INVALID_PARAMETERS;

    Bytes payload;
    WireWriter w(payload);
    EncodeTransferRange(w, request->kind, request->standardNumber,
                        wantRecords ? uint16_t(request->start - 1) : kWholeRange,
                        wantRecords ? request->count : kWholeRange);
    AnswerPtr answer;
    ResultCode rc = Exchange(cmd::kTransferRange, payload, cmd::kCommandTimeoutMs, &answer);
    if (rc == PV_COMMAND_FAILED) {
        // A refusal carries the range the instrument holds.
        WireReader r(answer->bytes);
        DecodeTransferRange(r, *request);
        // A refusal is the normal answer to a pure range query, so only a transfer that wanted
        // records reports it as a failure, after the held range has been written back into the
        // request.
        return wantRecords ? PV_COMMAND_FAILED : PV_SUCCESS;
    }
    if (rc != PV_SUCCESS || !wantRecords) return rc;
    return ReceiveRecords(request);
}

// Each data frame begins with two sequence bytes and a last flag. Every frame but the last is
// acknowledged by echoing its sequence bytes, and filled carries the write position into
// request->records from one frame to the next.
ResultCode ColorimeterCom::ReceiveRecords(TransferRequest* request) {
    ResultCode rc = SendCommand(cmd::kTransferStart, {});
    if (rc != PV_SUCCESS) return rc;
    size_t filled = 0;
    for (;;) {
        AnswerPtr frame;
        rc = WaitForAnswer(frame, cmd::kCommandTimeoutMs);
        if (rc != PV_SUCCESS) return rc;
        WireReader r(frame->bytes);
        const uint8_t seqHigh = r.U8();
        const uint8_t seqLow = r.U8();
        const uint8_t last = r.U8();
        filled = DecodeDataRecords(r, request->records, filled, request->count);
        if (last != 0) {
            expectedCommand_ = cmd::kIdle;
            return PV_SUCCESS;
        }
        // The trailing 0 goes out as the frame's status byte.
        rc = SendCommand(cmd::kTransferData, {seqHigh, seqLow}, 0);
        if (rc != PV_SUCCESS) return rc;
    }
}

}  // namespace pelvar
