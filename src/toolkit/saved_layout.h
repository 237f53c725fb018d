// The layout of a saved record as data: each field of the record as the
// model file holds it, by name, with its bytes, in file order. Each record
// keeps its size as a number of its own and ties it to its layout with a
// static_assert, so that a changed dimension cannot change the file
// unnoticed; and next to the layout a structured binding names every field
// of the record's struct, so that a field added to it does not compile until
// someone has said where the file keeps it (or why it does not).
// docs/model-file.md shows the same tables, and a test holds the two
// together. Owns nothing.
#pragma once
#include <cstddef>
#include <span>
#include <string_view>

struct SavedField {
  std::string_view name;
  size_t bytes;
};

// The record's size: the bytes of all its fields.
constexpr size_t LayoutBytes(std::span<const SavedField> fields) {
  size_t total = 0;
  for (const SavedField& f : fields) total += f.bytes;
  return total;
}

// Where the field of that name begins; the record's size when it has none.
constexpr size_t LayoutOffset(std::span<const SavedField> fields, std::string_view name) {
  size_t at = 0;
  for (const SavedField& f : fields) {
    if (f.name == name) return at;
    at += f.bytes;
  }
  return at;
}

// The bytes a field of each kind takes (little-endian, no gaps).
constexpr size_t Int16Bytes = 2;
constexpr size_t RealBytes = 8;
constexpr size_t ByteBytes = 1;
constexpr size_t LinkBytes = 4;    // a link field: what it holds means nothing
constexpr size_t StringBytes = 86;  // a length byte and 85 characters
