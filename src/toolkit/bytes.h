// Little-endian byte writers and readers for the model file. Saved records are
// written and read field by field through these, never by copying structs.
// A reader never reads past its end: a short read sets failed() and yields 0.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class ByteWriter {
 public:
  void Byte(uint8_t v) { bytes_.push_back(v); }
  void Flag(bool v) { bytes_.push_back(v ? 1 : 0); }
  void Int16(int16_t v) {
    uint16_t u = static_cast<uint16_t>(v);
    bytes_.push_back(static_cast<uint8_t>(u & 0xFF));
    bytes_.push_back(static_cast<uint8_t>(u >> 8));
  }
  void Real(double v) {
    uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<uint8_t>(u >> (8 * i)));
  }
  // A string field: a length byte (0..85) and 85 character bytes.
  void String86(const std::string& s) {
    size_t n = s.size() > 85 ? 85 : s.size();
    bytes_.push_back(static_cast<uint8_t>(n));
    for (size_t i = 0; i < 85; ++i) bytes_.push_back(i < n ? static_cast<uint8_t>(s[i]) : 0);
  }
  void Pointer() { Zeros(4); }  // link fields: their stored value means nothing
  void Zeros(size_t n) { bytes_.insert(bytes_.end(), n, 0); }
  // An unsigned 32-bit count (a block's length).
  void Count32(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void Append(const std::vector<uint8_t>& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }
  size_t size() const { return bytes_.size(); }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  explicit ByteReader(const std::vector<uint8_t>& v) : data_(v.data()), size_(v.size()) {}

  uint8_t Byte() {
    if (!Need(1)) return 0;
    return data_[pos_++];
  }
  bool Flag() { return Byte() != 0; }
  int16_t Int16() {
    if (!Need(2)) return 0;
    uint16_t u = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return static_cast<int16_t>(u);
  }
  double Real() {
    if (!Need(8)) return 0.0;
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
    pos_ += 8;
    double v;
    std::memcpy(&v, &u, sizeof v);
    return v;
  }
  // A length above 85, or a character that no key types (a NUL among
  // them), is not a string the program wrote: the read fails.
  std::string String86() {
    if (!Need(86)) return std::string();
    size_t n = data_[pos_];
    if (n > 85) {
      failed_ = true;
      return std::string();
    }
    std::string s(reinterpret_cast<const char*>(data_ + pos_ + 1), n);
    for (char c : s)
      if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) {
        failed_ = true;
        return std::string();
      }
    pos_ += 86;
    return s;
  }
  uint32_t Count32() {
    if (!Need(4)) return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(data_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return v;
  }
  void Pointer() { Skip(4); }
  void Skip(size_t n) {
    if (Need(n)) pos_ += n;
  }
  // A reader of the next n bytes alone, which this reader passes over; an
  // empty reader that has failed when fewer remain.
  ByteReader Block(size_t n) {
    if (!Need(n)) {
      ByteReader none(data_, 0);
      none.Fail();
      return none;
    }
    ByteReader block(data_ + pos_, n);
    pos_ += n;
    return block;
  }
  bool failed() const { return failed_; }
  void Fail() { failed_ = true; }
  size_t position() const { return pos_; }
  size_t remaining() const { return failed_ ? 0 : size_ - pos_; }
  bool AtEnd() const { return pos_ >= size_; }

 private:
  bool Need(size_t n) {
    if (failed_ || size_ - pos_ < n) {
      failed_ = true;
      return false;
    }
    return true;
  }
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool failed_ = false;
};
