// The Frank-Wolfe and SUMT pieces that the area-6 reset and the area-6 tail of
// the model file need: their list flags, their ListBlocks, the SUMT model and
// their reset. Owned by the Frank-Wolfe and SUMT units.
#pragma once
#include <cstdint>

class ByteWriter;
class ByteReader;

// nlpWork.nlpModelEntered, the Frank-Wolfe header flags, the Frank-Wolfe and SUMT
// iteration lists (ResetWork's share of them).
void ResetConstrainedNlpWork();

void WriteFwIterationBlock(ByteWriter& out);     // ListBlock of FwIteration (1312 bytes each)
void ReadFwIterationBlock(ByteReader& in);
void WriteSumtIterationBlock(ByteWriter& out);   // ListBlock of SumtIteration (304 bytes each)
void ReadSumtIterationBlock(ByteReader& in);
void WriteSumtModelBlock(ByteWriter& out);       // SumtModel (7316 bytes)
void ReadSumtModelBlock(ByteReader& in);
