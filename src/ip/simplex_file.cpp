// One tableau record in a model file: its fields in the file's layout. A basis
// entry that names no column of the record fails the read, so a damaged file
// never indexes past the tableau. The chain around the records is
// simplex.cpp's.
#include "ip/simplex.h"
#include "toolkit/bytes.h"

void WriteSimplexTableauRecord(ByteWriter& out, const SimplexTableau& t) {
  out.Real(t.reserved0);
  for (int i = 1; i <= MaxModelRows; ++i) out.Real(t.reserved1[i]);
  out.Real(t.reserved104);
  out.Byte(t.minimize);
  for (int j = 1; j <= MaxModelColumns; ++j) out.Real(t.costRow[j]);
  for (int j = 1; j <= MaxModelColumns; ++j) out.Real(t.costRowM[j]);
  out.Real(t.objectiveValue);
  out.Real(t.objectiveValueM);
  for (int i = 1; i <= MaxModelRows; ++i)
    for (int j = 1; j <= MaxModelColumns; ++j) out.Real(t.body[i][j]);
  for (int j = 1; j <= MaxModelColumns; ++j) out.Real(t.rhs[j]);
  for (int j = 1; j <= MaxModelColumns; ++j) out.Real(t.basis[j]);
  for (int j = 1; j <= MaxModelColumns; ++j) out.Real(t.basicValues[j]);
  for (int j = 1; j <= MaxModelColumns; ++j) out.Real(t.basicCosts[j]);
  for (int j = 1; j <= MaxModelColumns; ++j) out.Real(t.basicCostsM[j]);
  for (int i = 1; i <= MaxModelRows; ++i)
    for (int j = 1; j <= MaxModelColumns; ++j) out.Real(t.basisInverse[i][j]);
  out.Int16(t.leavingRow);
  out.Int16(t.enteringColumn);
  for (int j = 1; j <= MaxModelColumns; ++j) out.Byte(t.hasLowerBound[j]);
  for (int j = 1; j <= MaxModelColumns; ++j) out.Real(t.lowerBound[j]);
  out.Int16(t.rowCount);
  out.Int16(t.columnCount);
  out.Byte(t.reserved4763);
  out.Byte(t.reserved4764);
  out.Real(t.reserved4765);
  out.Int16(t.reserved4773);
  for (int i = 1; i <= MaxModelRows; ++i) out.Byte(t.relation[i]);
  out.Byte(t.unbounded);
  out.Byte(t.finished);
  out.Pointer();  // next
  out.Pointer();  // prev
}

void ReadSimplexTableauRecord(ByteReader& in, SimplexTableau& t) {
  t.reserved0 = in.Real();
  for (int i = 1; i <= MaxModelRows; ++i) t.reserved1[i] = in.Real();
  t.reserved104 = in.Real();
  t.minimize = in.Byte();
  for (int j = 1; j <= MaxModelColumns; ++j) t.costRow[j] = in.Real();
  for (int j = 1; j <= MaxModelColumns; ++j) t.costRowM[j] = in.Real();
  t.objectiveValue = in.Real();
  t.objectiveValueM = in.Real();
  for (int i = 1; i <= MaxModelRows; ++i)
    for (int j = 1; j <= MaxModelColumns; ++j) t.body[i][j] = in.Real();
  for (int j = 1; j <= MaxModelColumns; ++j) t.rhs[j] = in.Real();
  for (int j = 1; j <= MaxModelColumns; ++j) t.basis[j] = in.Real();
  for (int j = 1; j <= MaxModelColumns; ++j) t.basicValues[j] = in.Real();
  for (int j = 1; j <= MaxModelColumns; ++j) t.basicCosts[j] = in.Real();
  for (int j = 1; j <= MaxModelColumns; ++j) t.basicCostsM[j] = in.Real();
  for (int i = 1; i <= MaxModelRows; ++i)
    for (int j = 1; j <= MaxModelColumns; ++j) t.basisInverse[i][j] = in.Real();
  t.leavingRow = in.Int16();
  t.enteringColumn = in.Int16();
  for (int j = 1; j <= MaxModelColumns; ++j) t.hasLowerBound[j] = in.Byte();
  for (int j = 1; j <= MaxModelColumns; ++j) t.lowerBound[j] = in.Real();
  t.rowCount = in.Int16();
  t.columnCount = in.Int16();
  t.reserved4763 = in.Byte();
  t.reserved4764 = in.Byte();
  t.reserved4765 = in.Real();
  t.reserved4773 = in.Int16();
  for (int i = 1; i <= MaxModelRows; ++i) t.relation[i] = in.Byte();
  t.unbounded = in.Byte();
  t.finished = in.Byte();
  in.Pointer();
  in.Pointer();
  if (in.failed()) return;

  // Callers index arrays with the counts and with the basis (the Frank-Wolfe
  // step reads its solution through basis), so a record whose values could
  // not come from the solver is refused.
  bool sound = t.rowCount >= 0 && t.rowCount <= MaxModelRows && t.columnCount >= 0 &&
               t.columnCount <= MaxModelColumns && t.leavingRow >= 0 && t.leavingRow <= MaxModelRows &&
               t.enteringColumn >= 0 && t.enteringColumn <= MaxModelColumns;
  for (int i = 1; sound && i <= t.rowCount; ++i) {
    const double b = t.basis[i];
    sound = b >= -0.5 && b < MaxModelColumns + 0.5;
  }
  if (!sound) in.Fail();
}
