// The readers of the demonstration files on any text. The first byte chooses
// what reads the rest:
//   0 ReadPlot and DrawPlot        1 DrawTextLayer
//   2 ReadLinearModel, then solved 3 ReadPolynomial, then evaluated, drawn
//                                    and searched along a line
//   4..11 the whole demonstration DYNAMIC, BIP, MIP, GRADIENT, FRNKWOLF, SUMT,
//        QP or ONED reading this text as its .DMO file, with ENTER typed
//        throughout.
// Every reader must stop at the end of the text or at a count beyond the
// record's room, without writing past a record, looping or drawing a number
// that is not finite.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "dp/dp_work.h"
#include "ip/ip_work.h"
#include "ip/linear_model.h"
#include "ip/simplex.h"
#include "nlp/nlp_work.h"
#include "nlp/polynomial.h"
#include "platform/disk.h"
#include "shell/app_state.h"
#include "support/fuzz_support.h"
#include "toolkit/grid.h"
#include "toolkit/plot.h"

namespace {

struct Demo {
  const char* file;
  int16_t area;
  void (*run)();
};

const Demo demos[] = {
    {"DYNAMIC.DMO", AreaDynamic, RunDpDemo},       {"BIP.DMO", AreaInteger, RunBipDemo},
    {"MIP.DMO", AreaInteger, RunMipDemo},          {"GRADIENT.DMO", AreaNonlinear, RunGradientDemo},
    {"FRNKWOLF.DMO", AreaNonlinear, RunFrankWolfeDemo}, {"SUMT.DMO", AreaNonlinear, RunSumtDemo},
    {"QP.DMO", AreaNonlinear, RunQpDemo},          {"ONED.DMO", AreaNonlinear, RunOneDimDemo},
};

void ReadAndDrawPlot(TextFile& file) {
  PlotRecord plot;
  ReadPlot(file, plot);
  if (plot.vertexCount > MaxPlotVertices || plot.solidCount > MaxPlotLines || plot.dottedCount > MaxPlotLines ||
      plot.blackCount > MaxPlotLines || plot.xTickCount > MaxPlotTicks || plot.yTickCount > MaxPlotTicks ||
      plot.pointCount > MaxPlotPoints || plot.polygonCount > 1)
    FuzzFail("ReadPlot kept a count beyond the record's room");
  DrawPlot(plot);
}

void ReadAndSolveModel(TextFile& file) {
  LinearModel model;
  ReadLinearModel(file, model);
  if (model.variableCount < 0 || model.variableCount > MaxModelColumns || model.constraintCount < 0 ||
      model.constraintCount > MaxModelRows)
    FuzzFail("ReadLinearModel kept counts beyond the record");
  for (int i = 1; i <= MaxModelRows; ++i)
    if (model.relation[i] > 2) FuzzFail("ReadLinearModel kept a relation that is none");
  SolveLinearModel(model);
}

void ReadAndUsePolynomial(TextFile& file) {
  Polynomial p;
  if (!ReadPolynomial(file, p)) {
    if (p.termCount != 0) FuzzFail("a refused polynomial is not empty");
    return;
  }
  if (p.termCount < 0 || p.termCount > MaxTerms || p.variableCount < 0 || p.variableCount > MaxVariables)
    FuzzFail("ReadPolynomial kept counts beyond the record");
  for (int t = 1; t <= p.termCount; ++t)
    for (int v = 1; v <= MaxVariables; ++v)
      if (p.exponent[t][v] < 0 || p.exponent[t][v] > MaxExponent) FuzzFail("an exponent outside 0..9");
  PointVector x, d;
  for (int j = 1; j <= MaxVariables; ++j) {
    x[j] = 0.5 * j;
    d[j] = 1.0;
  }
  EvaluatePolynomial(p, x);
  Polynomial dp;
  for (int16_t v = 1; v <= p.variableCount; ++v) DifferentiatePolynomial(p, v, dp);
  DrawPolynomial(p, 1, 10, 1, p.termCount, 0);
  if (p.variableCount >= 1 && p.variableCount <= 3) {
    Polynomial h;
    if (SubstituteLine(p, x, d, h)) BisectionOptimize(h, -1e6, 1e6, 40, false);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzInitOnce();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 100000) return 0;
  int mode = data[0] % 12;  // four readers, then the eight demonstrations
  StartFreshProgram(0);
  appState.stepCounter = 10;
  if (mode >= 4) {
    const Demo& demo = demos[mode - 4];
    WriteWorkFile(demo.file, data + 1, size - 1);
    appState.area = demo.area;
    // Enough ENTERs for every screen of a long demonstration; the run ends
    // when they are used up if it has not ended before.
    std::vector<uint8_t> before = SavedBytes();
    bool ended = RunWithKeys(std::vector<uint8_t>(400, 13), demo.run);
    CheckScreenAndPrinter(data, size);
    // A demonstration that ends puts back the work it set aside.
    if (ended) {
      std::vector<uint8_t> after = SavedBytes();
      if (after != before) {
        size_t at = 0;
        while (at < after.size() && at < before.size() && after[at] == before[at]) ++at;
        FuzzFail(std::string(demo.file) + " did not put the work back (offset " + std::to_string(at) + ")");
      }
    }
    CheckSaveRoundTrip();
    return 0;
  }
  WriteWorkFile("INPUT.TXT", data + 1, size - 1);
  TextFile file;
  if (!file.Open("INPUT.TXT")) FuzzFail("cannot open the input");
  switch (mode) {
    case 0: ReadAndDrawPlot(file); break;
    case 1: DrawTextLayer(file); break;
    case 2: ReadAndSolveModel(file); break;
    default: ReadAndUsePolynomial(file); break;
  }
  CheckScreenAndPrinter(data, size);
  return 0;
}
