// Save and Open of the whole work. The file is the fixed header, the common
// blocks and the tail of the file's area, each record written by its owner
// (docs/model-file.md describes it all).
#include "files/model_file.h"

#include <memory>

#include "files/procedure_blocks.h"
#include "files/work_aside.h"
#include "platform/disk.h"
#include "platform/keyboard.h"
#include "shell/app_state.h"
#include "shell/procedures.h"
#include "toolkit/bytes.h"
#include "toolkit/field.h"
#include "toolkit/grid.h"
#include "toolkit/messages.h"
#include "toolkit/plot.h"

namespace {

// The header in the order SerializeWork writes it.
constexpr SavedField HeaderLayout[] = {
    {"ModelFileVersion", Int16Bytes},
    {"active", ByteBytes},
    {"smallScreen", ByteBytes},
    {"procedure", Int16Bytes},
    {"area", Int16Bytes},
    {"text", StringBytes},
    {"column", Int16Bytes},
    {"row", Int16Bytes},
    {"width", Int16Bytes},
    {"previousText", StringBytes},
    {"alignment", ByteBytes},
    {"procStep", Int16Bytes},
    {"procSubStep", Int16Bytes},
    {"workingModel", HeaderWorkingModelBytes},
    {"tableauChainExists", ByteBytes},
    {"reservedHeaderByte2", ByteBytes},
    {"reservedHeaderByte3", ByteBytes},
    {"reservedHeaderByte4", ByteBytes},
    {"fwProcedureFlagA", ByteBytes},
    {"fwProcedureFlagB", ByteBytes},
};
static_assert(LayoutBytes(HeaderLayout) == ModelFileHeaderSize, "the header changed: the file needs a new size");

// The free space Save asks for when the work is in no area's hands (each
// area's record gives its own).
constexpr uint64_t OtherSpaceNeeded = 10000;

// Each area's share of the header and common blocks at one place, in the
// order of the Area menu.
bool WriteHeaderShares(ByteWriter& out, HeaderShare place) {
  for (const AreaRecord* a : AllAreas())
    if (a->work->writeHeaderShare && !a->work->writeHeaderShare(out, place)) return false;
  return true;
}

bool ReadHeaderShares(ByteReader& in, HeaderShare place) {
  for (const AreaRecord* a : AllAreas())
    if (a->work->readHeaderShare && !a->work->readHeaderShare(in, place)) return false;
  return true;
}

// A message with a long file name would run past the right edge of the
// screen: what does not fit goes on the row below, broken at a blank.
constexpr size_t FileMessageWidth = 70;

void ShowFileMessage(const std::string& message) {
  if (message.size() <= FileMessageWidth) {
    ShowMessageAndWait(message);
    return;
  }
  size_t cut = message.rfind(' ', FileMessageWidth);
  if (cut == std::string::npos || cut == 0) cut = FileMessageWidth;
  const size_t rest = message[cut] == ' ' ? cut + 1 : cut;
  DrawText(message.substr(rest), 10, 11, static_cast<int16_t>(FileMessageWidth), 0);
  ShowMessageAndWait(message.substr(0, cut));
}

// The fields of a long polynomial's later terms lie beyond column 80 (they
// are entered off the right edge of the screen); a saved work with one open
// must open again. The furthest is term 15's last exponent: start column plus
// 14 terms of 15 cells plus 14.
constexpr int16_t MaxFieldColumn = 255;

bool HasWildcard(const std::string& name) { return name.find_first_of("?*") != std::string::npos; }

}  // namespace

std::span<const SavedField> ModelFileHeaderLayout() { return HeaderLayout; }

// ---- Exercises ----

std::string ExerciseFilePath(const std::string& name) {
  // A name typed with a folder or a drive is the student's own file.
  if (name.empty() || HasWildcard(name) || name.find_first_of("/\\:") != std::string::npos) return "";
  std::string upper = name;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (upper.size() < 4 || upper.compare(upper.size() - 4, 4, ".DAT") != 0) return "";
  return FindDataFile(upper);
}

// ---- File-name prompt ----

namespace {

// A name is what the prompt shows it is: these characters only (the ones a
// file name keeps on every disk and in the browser), at most as many as the
// field holds, each refused key said on the screen.
constexpr size_t MaxFileNameLength = 85;

bool FileNameCharacter(uint8_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-' || c == '/' || c == ':';
}

// Why the key cannot go into the name; "" when it can (backspace too).
std::string FileNameRefusal(uint8_t key, size_t length) {
  if (key == KeyBackspace) return "";
  if (key == ' ') return "A name cannot hold a blank.";
  if (key >= 128) return "A name cannot hold letters other than A to Z.";
  if (key < 32 || key == 127) return "";  // no character: ignored as the field ignores it
  if (!FileNameCharacter(key)) return std::string("A name cannot hold \"") + static_cast<char>(key) + "\".";
  if (length >= MaxFileNameLength) return "A name holds at most " + std::to_string(MaxFileNameLength) + " characters.";
  return "";
}

}  // namespace

uint8_t AskFileName(bool forSave, std::string& name) {
  ClearScreen();
  DrawText("Enter filename:", 30, 15, 14, 0);
  DrawText("A name may hold letters, digits and . _ - / :", 30, 17, 50, 0);
  BeginField(46, 15, 15, "Untitled", 0);
  DrawText(editField.previousText, 46, 15, 8, 0);
  DrawSelectionBox(46, 15, 15, 1);
  ModalWait wait(false, "");  // a name is typed on the keyboard
  uint8_t key;
  while (true) {
    key = ReadKeyByte();
    if (key == 0) {
      // Arrows and function keys mean nothing in a file name: their scan
      // codes would type letters ("K" for Left, "?" for F5).
      ReadKeyByte();
      continue;
    }
    if (IsFieldTerminator({false, key})) break;
    // The last refusal stays until the prompt ends, so that a name typed on
    // quickly still shows why it lacks a character.
    const std::string refusal = FileNameRefusal(key, editField.text.size());
    if (!refusal.empty()) {
      DrawText(refusal, 30, 19, 50, 0);
      continue;
    }
    if (key == KeyBackspace || FileNameCharacter(key)) FieldKey(key);
    const std::string& t = editField.text;
    std::string shown = t;
    if (t.size() >= 16) shown = forSave ? t.substr(0, 15) : t.substr(t.size() - 15);
    DrawText(shown, 46, 15, 15, 0);
    DrawSelectionBox(46, 15, 15, 1);
  }
  EndField();
  name = editField.text;
  return key;
}

std::string AddDefaultExtension(const std::string& name) {
  // Only the file's own name counts: "../up" is the file up in the folder
  // above, and gets the extension like any other; "work/" names a folder.
  size_t slash = name.find_last_of('/');
  const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
  if (!file.empty() && file.find('.') == std::string::npos) return name + ".DAT";
  return name;
}

bool ModelFileExists(const std::string& name) {
  if (HasWildcard(name)) return false;
  return FileExists(name);
}

// ---- Serialising the work ----

bool SerializeWork(std::vector<uint8_t>& bytes, std::string& refusal) {
  ByteWriter out;
  out.Int16(ModelFileVersion);
  out.Flag(editField.active);
  out.Flag(smallScreen);
  out.Int16(appState.procedure);
  out.Int16(appState.area);
  out.String86(editField.text);
  out.Int16(editField.column);
  out.Int16(editField.row);
  out.Int16(editField.width);
  out.String86(editField.previousText);
  out.Byte(editField.alignment);
  out.Int16(appState.procStep);
  out.Int16(appState.procSubStep);
  refusal = "This work cannot be saved.";
  if (!WriteHeaderShares(out, HeaderShare::AfterStep)) return false;
  out.Byte(reservedHeaderByte2);
  out.Byte(reservedHeaderByte3);
  out.Byte(reservedHeaderByte4);
  if (!WriteHeaderShares(out, HeaderShare::AfterReservedBytes)) return false;
  if (!WriteHeaderShares(out, HeaderShare::AfterHeader)) return false;
  WritePlotRecord(out, currentPlot);
  out.Int16(appState.stepCounter);
  out.Int16(appState.printLine);
  out.Int16(rowHeight);
  out.Int16(cellWidth);
  out.Flag(editField.showingPrevious);
  const AreaRecord* a = FindArea(appState.area);
  if (a && !a->work->writeTail(out)) return false;
  const bool extended = a && a->work->extended && a->work->extended();
  if (extended) a->work->writeExtension(out);
  if (a) WriteProcedureBlocks(out, a->procedures);
  refusal.clear();
  bytes = out.bytes();
  if (extended) bytes[0] = static_cast<uint8_t>(ModelFileVersionExtended);  // the version word, little-endian
  return true;
}

// Reads the work from a file's bytes. The work has been reset by the caller;
// on any fault the reader stops and the caller resets it again.
static bool ReadWork(ByteReader& in) {
  const int16_t version = in.Int16();
  if (!KnownModelFileVersion(version)) return false;
  EditField field;
  field.active = in.Flag();
  bool small = in.Flag();
  int16_t procedure = in.Int16();
  int16_t area = in.Int16();
  field.text = in.String86();
  field.column = in.Int16();
  field.row = in.Int16();
  field.width = in.Int16();
  field.previousText = in.String86();
  field.alignment = in.Byte();
  int16_t procStep = in.Int16();
  int16_t procSubStep = in.Int16();
  if (in.failed() || !FindArea(area) || procedure < 0) return false;
  // The procedure must be one the area has, at one of its steps: any other
  // opens onto a screen that no key of the procedure answers.
  if (procedure != 0) {
    const Procedure* p = FindProcedure(area, procedure);
    if (!p || procStep < 1 || procStep > p->lastStep) return false;
  }
  if (field.active && (field.column < 1 || field.column > MaxFieldColumn || field.row < 1 || field.row > 25 ||
                       field.width < 1 || field.width > 80))
    return false;
  appState.area = area;
  appState.procedure = procedure;
  appState.procStep = procStep;
  appState.procSubStep = procSubStep;
  if (!ReadHeaderShares(in, HeaderShare::AfterStep)) return false;
  EnterArea(area);
  reservedHeaderByte2 = in.Byte();
  reservedHeaderByte3 = in.Byte();
  reservedHeaderByte4 = in.Byte();
  if (!ReadHeaderShares(in, HeaderShare::AfterReservedBytes) || in.failed()) return false;
  if (!ReadHeaderShares(in, HeaderShare::AfterHeader)) return false;
  ReadPlotRecord(in, currentPlot);
  int16_t stepCounter = in.Int16();
  int16_t printLine = in.Int16();
  int16_t height = in.Int16();
  int16_t width = in.Int16();
  field.showingPrevious = in.Flag();
  // Only the geometries of the real adapters can have been saved.
  if (in.failed() || width != 8 || height < 8 || height > 19 || small != (height < 10)) return false;
  // The saved geometry is that of the screen the work was saved on. The cells
  // must fit the screen in use, or rows fall off a smaller screen (the bar
  // with them) and a taller one is cleared only at its top, so the geometry
  // of this screen stays.
  appState.stepCounter = stepCounter;
  appState.printLine = printLine;
  editField = field;
  const AreaWork& work = *FindArea(area)->work;
  bool tail = work.readTail(in);
  if (tail && version == ModelFileVersionExtended) tail = work.readExtension && work.readExtension(in);
  // Only the procedures' blocks follow; each procedure without one keeps the
  // start value ResetWork gave it.
  if (!tail || in.failed() || !ReadProcedureBlocks(in, FindArea(area)->procedures)) return false;
  // A procedure the menu offers only after another one (the solvers after
  // their model's entry) cannot have been running on work that lacks what
  // that one leaves: it would open onto a blank screen.
  const Procedure* running = procedure != 0 ? FindProcedure(area, procedure) : nullptr;
  return !running || !running->enabled || running->enabled();
}

bool DeserializeWork(const std::vector<uint8_t>& bytes) {
  // The file is read into emptied globals while the student's work waits
  // aside (on the heap: it is too large for the browser build's stack); only
  // a file that reads whole replaces it.
  const EditField field = editField;
  auto aside = std::make_unique<WorkAside>();
  ExchangeWork(*aside);
  appState = aside->state;  // the area, the counter and the keys as they were
  ResetWork();
  ByteReader in(bytes);
  if (ReadWork(in)) return true;
  ResetWork();  // frees what the damaged file made
  ExchangeWork(*aside);
  editField = field;
  return false;
}

// ---- Open ----

void OpenModelFile() {
  EditField kept = editField;
  if (editField.active) EndField();
  std::string typed;
  if (AskFileName(false, typed) != KeyEnter) {
    editField = kept;
    return;
  }
  ClearScreen();
  std::string name = AddDefaultExtension(typed);
  std::string message;
  std::vector<uint8_t> bytes;
  // The current folder first, then the exercises that come with Meridan; the
  // path is only read from, so a later Save goes to the current folder.
  std::string path = name;
  if (!ModelFileExists(name)) {
    std::string exercise = ExerciseFilePath(name);
    if (!exercise.empty()) path = exercise;
  }
  if (path == name && !HasWildcard(name)) FileWanted(name);
  if (path == name && !ModelFileExists(name)) {
    message = "Can't find " + name;
  } else {
    DrawText("Opening " + name, 30, 15, 50, 0);
    if (!ReadWholeFile(path, bytes)) {
      message = "Disk error.";
    } else if (DeserializeWork(bytes)) {
      areaChosen = true;
      FileOpened(path);
      return;
    } else {
      message = name + " is not a Meridan model file or is damaged.";
    }
  }
  editField = kept;
  ShowFileMessage(message);
}

// ---- Save ----

void SaveModelFile() {
  EditField kept = editField;
  std::string typed;
  if (AskFileName(true, typed) != KeyEnter) {
    editField = kept;
    return;
  }
  ClearScreen();
  std::string name = AddDefaultExtension(typed);
  editField = kept;  // the file keeps the field as the procedure had it
  DrawText("Saving " + name, 30, 15, 50, 0);
  int drive = 0;
  if (name.size() >= 2 && name[1] == ':') {
    char d = name[0];
    if (d >= 'A' && d <= 'E') drive = d - 'A' + 1;
    if (d >= 'a' && d <= 'e') drive = d - 'a' + 1;
  }
  const AreaRecord* area = FindArea(appState.area);
  const uint64_t needed = area ? area->work->saveSpaceNeeded : OtherSpaceNeeded;
  uint64_t freeBytes = 0;
  std::string message;
  std::vector<uint8_t> bytes;
  std::string refusal;
  // The new file is written beside the old one and renamed over it, which a
  // folder allows even where the old file may not be written: a read-only
  // file is refused first, as creating it afresh would be.
  std::string backup;
  if (!FreeDiskSpace(drive, freeBytes) || freeBytes < needed) {
    message = "Insufficient disk space.";
  } else if (HasWildcard(name) || !CanWriteFile(name)) {
    message = "Disk error.";
  } else if (!SerializeWork(bytes, refusal)) {
    message = refusal;
  } else if (!WriteWholeFileSafely(name, bytes, &backup)) {
    message = "Disk error.";
    if (!backup.empty()) message += "  What " + name + " held before is kept in " + backup + ".";
  } else {
    FileSaved(name);
    return;
  }
  ShowFileMessage(message);
}
