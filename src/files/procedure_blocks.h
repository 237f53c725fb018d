// The procedures' own blocks after the tail of the file's area: the place of
// every value a procedure saves beyond its area's records. Each block is the
// procedure's number (int16), the length of what follows (4 bytes) and that
// many bytes, so a value added later shifts no field of any record, and a
// reader passes over a block it does not know by its length. The blocks run
// to the end of the file; a file without them is the file of a work that
// holds nothing beyond the tail. Owns nothing: the values are the procedures'.
#pragma once
#include <cstdint>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "shell/procedures.h"

class ByteReader;
class ByteWriter;

// The block of every procedure of the list that has something to save, in
// the order of the list.
void WriteProcedureBlocks(ByteWriter& out, std::span<const Procedure> procedures);
// Reads blocks to the end of the input into the procedures of the list (the
// work has been reset, so a procedure without a block keeps its start
// value). A number no procedure of the list has, or one whose procedure
// saves nothing of its own, is passed over. False, with the input failed,
// when a block runs past the end, comes twice, or is refused by its reader.
bool ReadProcedureBlocks(ByteReader& in, std::span<const Procedure> procedures);

// The saved values of procedures put aside, by (area, number), as the blocks
// they would be written as; a procedure without one is at its start.
using ProceduresAside = std::map<std::pair<int16_t, int16_t>, std::vector<uint8_t>>;
// Exchanges the saved values of the procedures of the list with aside (Open
// puts the work aside while it reads a file, and brings it back).
void ExchangeProcedureSaved(std::span<const Procedure> procedures, ProceduresAside& aside);
