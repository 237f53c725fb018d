// The modified simplex method's block of the model file: its layout, a
// round trip, and the damaged blocks the reader refuses.
#include <gtest/gtest.h>

#include <vector>

#include "nlp/nlp_work.h"
#include "nlp/polynomial.h"
#include "nlp/qp_method.h"
#include "toolkit/bytes.h"

namespace {

// ---- The block of the model file ----

TEST(ModifiedSimplexBlock, LayoutRoundTripAndHostileValues) {
  EXPECT_EQ(QpTableauSize, 1606u);
  EXPECT_EQ(QpBlockHeadSize, 864u);
  ResetQpWork();
  nlpWork.qpModelReady = true;
  nlpWork.qpModel.n = 2;
  nlpWork.qpModel.m = 1;
  nlpWork.qpModel.objective.termCount = 2;
  nlpWork.qpModel.objective.variableCount = 2;
  nlpWork.qpModel.objective.coefficient[1] = 5;
  nlpWork.qpModel.objective.exponent[1][1] = 1;
  nlpWork.qpModel.objective.coefficient[2] = -1;
  nlpWork.qpModel.objective.exponent[2][2] = 2;
  nlpWork.qpModel.a[1][1] = 3;
  nlpWork.qpModel.a[1][2] = 2;
  nlpWork.qpModel.b[1] = 6;
  std::string change;
  ASSERT_EQ(QpModelProblem(nlpWork.qpModel, change), "");
  const QpLayout layout = QpLayoutOf(nlpWork.qpModel);
  nlpWork.qpTableaus = {QpFirstTableau(nlpWork.qpModel, layout)};
  nlpWork.qpTableaus[0].entering = 1;
  nlpWork.qpTableaus[0].leavingRow = 3;  // X1 in place of V1
  nlpWork.qpTableaus.push_back(QpPivot(nlpWork.qpTableaus[0], layout, 1, 3));
  nlpWork.qpFirstShownColumn = 2;
  ByteWriter out;
  WriteQpBlock(out);
  ASSERT_EQ(out.size(), QpBlockHeadSize + 2 * (2 + QpTableauSize) + 1);
  const std::vector<uint8_t> bytes = out.bytes();
  const std::vector<QpTableau> written = nlpWork.qpTableaus;

  ResetQpWork();
  ByteReader in(bytes);
  ASSERT_TRUE(ReadQpBlock(in));
  EXPECT_TRUE(in.AtEnd());
  ASSERT_EQ(nlpWork.qpTableaus.size(), 2u);
  EXPECT_EQ(nlpWork.qpFirstShownColumn, 2);
  EXPECT_EQ(nlpWork.qpModel.b[1], 6);
  for (int r = 1; r <= layout.rowCount; ++r) {
    EXPECT_EQ(nlpWork.qpTableaus[1].basis[r], written[1].basis[r]);
    EXPECT_EQ(nlpWork.qpTableaus[1].value[r], written[1].value[r]);
    for (int c = 1; c <= layout.columnCount; ++c) EXPECT_EQ(nlpWork.qpTableaus[1].entry[r][c], written[1].entry[r][c]);
  }
  EXPECT_EQ(nlpWork.qpTableaus[0].entering, 1);

  // A basic column beyond the system, a pivot on the current tableau, a
  // model the method refuses, a block cut short: each is refused.
  const size_t firstBasis = QpBlockHeadSize + 2;
  const size_t lastPivot = QpBlockHeadSize + 2 * (2 + QpTableauSize) - 4;
  const size_t firstB = 1 + 2 + 2 + 1 + PolynomialSize + 3 * 8;
  std::vector<std::vector<uint8_t>> hostile(4, bytes);
  hostile[0][firstBasis] = 99;
  hostile[1][lastPivot] = 1;
  hostile[2][firstB + 7] = 0xC0;  // b1 = -6
  hostile[3].resize(bytes.size() - 3);
  for (size_t k = 0; k < hostile.size(); ++k) {
    ByteReader h(hostile[k]);
    EXPECT_FALSE(ReadQpBlock(h)) << k;
  }
  ResetQpWork();
}

}  // namespace
