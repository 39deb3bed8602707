// Little-endian fields of the layer's wire forms (the message codec and the envelope).
#pragma once

#include <cstdint>
#include <string>

namespace veko::im {

class ByteWriter {
 public:
  explicit ByteWriter(std::string& out) : out_(out) {}
  void U8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  void U64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  // A 32-bit length, then the bytes.
  void Bytes(const std::string& bytes) {
    U32(static_cast<std::uint32_t>(bytes.size()));
    out_ += bytes;
  }

 private:
  std::string& out_;
};

// Every read checks what is left: false for truncated input, nothing read past the end.
class ByteReader {
 public:
  explicit ByteReader(const std::string& in, std::size_t pos = 0) : in_(in), pos_(pos) {}
  bool U8(std::uint8_t* v) {
    if (left() < 1) return false;
    *v = static_cast<std::uint8_t>(in_[pos_++]);
    return true;
  }
  bool U32(std::uint32_t* v) {
    if (left() < 4) return false;
    *v = 0;
    for (int i = 0; i < 4; ++i) *v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(in_[pos_++])) << (8 * i);
    return true;
  }
  bool U64(std::uint64_t* v) {
    if (left() < 8) return false;
    *v = 0;
    for (int i = 0; i < 8; ++i) *v |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(in_[pos_++])) << (8 * i);
    return true;
  }
  // At most `limit` bytes: a longer length is refused before anything is copied.
  bool Bytes(std::string* v, std::size_t limit = SIZE_MAX) {
    std::uint32_t n = 0;
    if (!U32(&n) || left() < n || n > limit) return false;
    v->assign(in_, pos_, n);
    pos_ += n;
    return true;
  }
  bool AtEnd() const { return pos_ == in_.size(); }

 private:
  std::size_t left() const { return in_.size() - pos_; }
  const std::string& in_;
  std::size_t pos_;
};

}  // namespace veko::im
