#pragma once
// Standard input and output as streams with large buffers on file descriptors.
// Answers leave in blocks, not line by line; but before a read would wait for
// more input, everything answered so far is written out, so a script that
// sends one line and waits for its answer gets it at once.
#include <ostream>
#include <span>
#include <streambuf>
#include <string>
#include <vector>

namespace cli {

class FdInputBuffer : public std::streambuf {
public:
    explicit FdInputBuffer(int fd, std::size_t size = 1 << 16);
    // The stream written out whenever a read would have to wait.
    void FlushBeforeWaiting(std::ostream* out) { flushBeforeWaiting_ = out; }

protected:
    int_type underflow() override;

private:
    int fd_;
    std::vector<char> buffer_;
    std::ostream* flushBeforeWaiting_ = nullptr;
};

class FdOutputBuffer : public std::streambuf {
public:
    explicit FdOutputBuffer(int fd, std::size_t size = 1 << 16);

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize n) override;
    int sync() override;

private:
    bool WriteOut();
    bool WriteAll(const char* data, std::size_t n);

    int fd_;
    std::vector<char> buffer_;
};

// The whole program on the given descriptors: runs the command, writes out the
// answers and reports answers that could not be written (status 1).
int RunOnDescriptors(std::span<const std::string> args, int in, int out, std::ostream& err);

}  // namespace cli
