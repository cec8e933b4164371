#pragma once
// Big-endian wire codec: a writer that appends to a byte vector and a reader that
// consumes from the front of a payload. Reading past the end yields zero bytes so a
// short payload never reads outside its buffer; `Short()` tells that it happened.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace pelvar {

using Bytes = std::vector<uint8_t>;

class WireWriter {
public:
    explicit WireWriter(Bytes& out) : out_(out) {}
    void U8(uint8_t v) { out_.push_back(v); }
    void U16(uint16_t v) {
        out_.push_back(uint8_t(v >> 8));
        out_.push_back(uint8_t(v));
    }
    void U32(uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out_.push_back(uint8_t(v >> shift));
    }
    void F32(float v) { U32(std::bit_cast<uint32_t>(v)); }
    void Raw(const void* data, size_t n) {
        auto p = static_cast<const uint8_t*>(data);
        out_.insert(out_.end(), p, p + n);
    }
    // One length byte and the text; callers keep texts at most 255 bytes.
    void NarrowString(std::string_view s) {
        U8(uint8_t(s.size()));
        Raw(s.data(), s.size());
    }
    // One count byte and big-endian UTF-16 code units.
    void WideString(std::u16string_view s) {
        U8(uint8_t(s.size()));
        for (char16_t c : s) U16(uint16_t(c));
    }

private:
    Bytes& out_;
};

class WireReader {
public:
    WireReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    explicit WireReader(const Bytes& b) : WireReader(b.data(), b.size()) {}

    size_t Remaining() const { return size_ - pos_; }
    bool Short() const { return short_; }
    uint8_t U8() { return pos_ < size_ ? data_[pos_++] : (short_ = true, uint8_t(0)); }
    uint16_t U16() {
        uint16_t hi = U8();
        return uint16_t(hi << 8 | U8());
    }
    uint32_t U32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = v << 8 | U8();
        return v;
    }
    float F32() { return std::bit_cast<float>(U32()); }
    void Skip(size_t n) {
        for (size_t i = 0; i < n; ++i) U8();
    }
    std::string NarrowString() {
        size_t n = U8();
        std::string s;
        for (size_t i = 0; i < n; ++i) s.push_back(char(U8()));
        return s;
    }
    std::u16string WideString() {
        size_t n = U8();
        std::u16string s;
        for (size_t i = 0; i < n; ++i) s.push_back(char16_t(U16()));
        return s;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    bool short_ = false;
};

}  // namespace pelvar
