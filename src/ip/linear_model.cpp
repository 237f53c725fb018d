// The three linear models, their reset and trim, the demonstration-file
// reader, the file record, and the area's part of ResetWork and of the common
// blocks of the model file.
#include "ip/linear_model.h"

#include <string>
#include <utility>

#include "ip/ip_work.h"
#include "ip/simplex.h"
#include "platform/disk.h"
#include "shell/app_state.h"
#include "toolkit/bytes.h"

// ---- Reset and trim ----

void ResetLinearModel(LinearModel& model) {
  // A default record is the reset one: one variable, one "<=" row, all zero,
  // every variable bounded below by 0.
  model = LinearModel{};
  ipWork.integerCount = 1;
}

void TrimLinearModel(LinearModel& model) {
  int n = model.variableCount;
  int m = model.constraintCount;
  if (n < 0) n = 0;
  if (n > MaxModelColumns) n = MaxModelColumns;
  if (m < 0) m = 0;
  if (m > MaxModelRows) m = MaxModelRows;
  for (int j = n + 1; j <= MaxModelColumns; ++j) {
    model.objective[j] = 0;
    model.objectiveM[j] = 0;
    model.hasLowerBound[j] = 1;
    model.lowerBound[j] = 0;
    for (int i = 1; i <= m; ++i) model.coef[i][j] = 0;
  }
  for (int i = m + 1; i <= MaxModelRows; ++i) {
    for (int j = 1; j <= MaxModelColumns; ++j) model.coef[i][j] = 0;
    model.relation[i] = RelationLessEqual;
    model.rhs[i] = 0;
  }
}

// ---- Demonstration files ----

// The first word of a line, without the blanks around it.
static std::string FirstWord(const std::string& line) {
  size_t start = 0;
  while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
  size_t end = start;
  while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
  return line.substr(start, end - start);
}

static int16_t ClampCount(long value, int16_t high) {
  if (value < 1) return 1;
  if (value > high) return high;
  return static_cast<int16_t>(value);
}

void ReadLinearModel(TextFile& file, LinearModel& model) {
  ResetLinearModel(model);
  // The demonstration models are entry-sized; a count beyond that could not
  // be drawn on the form, so it is cut to the entry limits.
  model.variableCount = ClampCount(file.ReadInt(), MaxIpVariables);
  model.constraintCount = ClampCount(file.ReadInt(), MaxFunctionalConstraints);
  model.minimize = FirstWord(file.ReadLine()) == "MAX" ? 0 : 1;
  const int n = model.variableCount;
  const int m = model.constraintCount;
  for (int j = 1; j <= n; ++j) {
    model.objective[j] = file.ReadReal();
    model.objectiveM[j] = file.ReadReal();
  }
  for (int i = 1; i <= m; ++i) {
    for (int j = 1; j <= n; ++j) model.coef[i][j] = file.ReadReal();
    const std::string relation = file.ReadLine();
    if (!relation.empty() && relation[0] == '<')
      model.relation[i] = RelationLessEqual;
    else if (!relation.empty() && relation[0] == '=')
      model.relation[i] = RelationEqual;
    else
      model.relation[i] = RelationGreaterEqual;
    model.rhs[i] = file.ReadReal();
  }
}

// ---- File record ----

void WriteLinearModelRecord(ByteWriter& out, const LinearModel& model) {
  out.Int16(model.variableCount);
  out.Int16(model.constraintCount);
  out.Byte(model.minimize);
  for (int j = 1; j <= MaxModelColumns; ++j) out.Real(model.objective[j]);
  for (int j = 1; j <= MaxModelColumns; ++j) out.Real(model.objectiveM[j]);
  for (int i = 1; i <= MaxModelRows; ++i)
    for (int j = 1; j <= MaxModelColumns; ++j) out.Real(model.coef[i][j]);
  for (int j = 1; j <= MaxModelColumns; ++j) out.Real(model.rhs[j]);
  for (int i = 1; i <= MaxModelRows; ++i) out.Byte(model.relation[i]);
  for (int j = 1; j <= MaxModelColumns; ++j) out.Byte(model.hasLowerBound[j]);
  for (int j = 1; j <= MaxModelColumns; ++j) out.Real(model.lowerBound[j]);
}

void ReadLinearModelRecord(ByteReader& in, LinearModel& model) {
  LinearModel read;
  read.variableCount = in.Int16();
  read.constraintCount = in.Int16();
  read.minimize = in.Byte();
  for (int j = 1; j <= MaxModelColumns; ++j) read.objective[j] = in.Real();
  for (int j = 1; j <= MaxModelColumns; ++j) read.objectiveM[j] = in.Real();
  for (int i = 1; i <= MaxModelRows; ++i)
    for (int j = 1; j <= MaxModelColumns; ++j) read.coef[i][j] = in.Real();
  for (int j = 1; j <= MaxModelColumns; ++j) read.rhs[j] = in.Real();
  for (int i = 1; i <= MaxModelRows; ++i) read.relation[i] = in.Byte();
  for (int j = 1; j <= MaxModelColumns; ++j) read.hasLowerBound[j] = in.Byte();
  for (int j = 1; j <= MaxModelColumns; ++j) read.lowerBound[j] = in.Real();

  // The counts index every array of the record and the relation codes select
  // glyphs and rows of the solver; values no program state can hold fail the
  // whole file instead of reaching them. No entry form makes a model larger
  // than its 5 variables and 6 constraints, and none shows one: its rows
  // would run into the key bar.
  bool sound = !in.failed() && read.variableCount >= 1 && read.variableCount <= MaxIpVariables &&
               read.constraintCount >= 1 && read.constraintCount <= MaxFunctionalConstraints && read.minimize <= 1;
  for (int i = 1; sound && i <= MaxModelRows; ++i) sound = read.relation[i] <= RelationGreaterEqual;
  for (int j = 1; sound && j <= MaxModelColumns; ++j) sound = read.hasLowerBound[j] <= 1;
  if (!sound) {
    in.Fail();
    model = LinearModel{};
    return;
  }
  model = read;
}

// ---- The working model of each area ----

void UseWorkingModelOfArea(int16_t area) {
  if (area != AreaInteger && area != AreaNonlinear) return;
  if (ipWork.workingModelArea != 0 && ipWork.workingModelArea != area)
    std::swap(ipWork.workingModel, ipWork.asideModel);
  ipWork.workingModelArea = area;
}

// ---- The area's part of the work ----

void ResetIpWork() {
  ResetLinearModel(ipWork.workingModel);
  ResetLinearModel(ipWork.asideModel);
  ipWork.workingModelArea = 0;
  ResetLinearModel(ipWork.bipModel);
  ResetLinearModel(ipWork.mipModel);
  ipWork.bipEntered = false;
  ipWork.mipEntered = false;
  ClearTableaus();
  ResetIpTreeWork();
}

bool WriteWorkingModel(ByteWriter& out) {
  WriteLinearModelRecord(out, ipWork.workingModel);
  return true;
}

void ReadWorkingModel(ByteReader& in) {
  ReadLinearModelRecord(in, ipWork.workingModel);
  ipWork.workingModelArea = 0;  // the file's area claims it (UseWorkingModelOfArea)
}

int16_t WorkingModelVariableCount() { return ipWork.workingModel.variableCount; }
int16_t WorkingModelConstraintCount() { return ipWork.workingModel.constraintCount; }
