/*
 * Puts the CLI on raw file descriptors through two streambufs, retrying read, write and poll when
 * a signal interrupts them. Before the input buffer blocks on read, it polls with zero timeout
 * and, if nothing is waiting, flushes the linked output stream. That way piped batches get block
 * writes, while a script sending one line at a time still gets each answer. A failed write makes
 * the output stream bad, and RunOnDescriptors turns that into status 1.
 */
#include "tools/tavella-cli/FdStreams.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <istream>

#include "tools/tavella-cli/Commands.h"
#include "tools/tavella-cli/Output.h"

namespace cli {
namespace {

bool InputWaiting(int fd) {
    pollfd p{fd, POLLIN, 0};
    int n;
    do n = ::poll(&p, 1, 0);
    while (n < 0 && errno == EINTR);
    return n > 0;
}

}  // namespace

FdInputBuffer::FdInputBuffer(int fd, std::size_t size) : fd_(fd), buffer_(size) {
    // An empty get area makes the first read call underflow.
    setg(buffer_.data(), buffer_.data(), buffer_.data());
}

FdInputBuffer::int_type FdInputBuffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (flushBeforeWaiting_ && !InputWaiting(fd_)) flushBeforeWaiting_->flush();
    ssize_t n;
    do n = ::read(fd_, buffer_.data(), buffer_.size());
    while (n < 0 && errno == EINTR);
    // End of file and read errors both end the input.
    if (n <= 0) return traits_type::eof();
    setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
    return traits_type::to_int_type(*gptr());
}

FdOutputBuffer::FdOutputBuffer(int fd, std::size_t size) : fd_(fd), buffer_(size) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

FdOutputBuffer::int_type FdOutputBuffer::overflow(int_type c) {
    if (!WriteOut()) return traits_type::eof();
    // An eof argument only asks for the buffer to be written out.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize FdOutputBuffer::xsputn(const char* text, std::streamsize n) {
    if (n <= epptr() - pptr()) {
        traits_type::copy(pptr(), text, static_cast<std::size_t>(n));
        pbump(static_cast<int>(n));
        return n;
    }
    // Longer than the room left: write out what is held, then the text itself.
    if (!WriteOut() || !WriteAll(text, static_cast<std::size_t>(n))) return 0;
    return n;
}

int FdOutputBuffer::sync() { return WriteOut() ? 0 : -1; }

bool FdOutputBuffer::WriteOut() {
    const bool written = WriteAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    // The put area is reset even after a failed write, so the held bytes are dropped, not sent
    // again.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return written;
}

bool FdOutputBuffer::WriteAll(const char* data, std::size_t n) {
    while (n > 0) {
        const ssize_t written = ::write(fd_, data, n);
        if (written < 0 && errno == EINTR) continue;
        // A write of zero bytes counts as failure so the loop cannot spin.
        if (written <= 0) return false;
        data += written;
        n -= static_cast<std::size_t>(written);
    }
    return true;
}

int RunOnDescriptors(std::span<const std::string> args, int in, int out, std::ostream& err) {
    FdInputBuffer inBuffer(in);
    FdOutputBuffer outBuffer(out);
    std::istream input(&inBuffer);
    std::ostream output(&outBuffer);
    inBuffer.FlushBeforeWaiting(&output);
    const int status = RunCli(args, {input, output, err});
    // The last block is written here; a failure sets the stream's state tested next.
    output.flush();
    if (!output) {  // answers lost (disk full, closed pipe) must not read as success
        err << "tavella-cli: write error\n";
        return status == kExitOk ? kExitBadLine : status;
    }
    return status;
}

}  // namespace cli
