// One record per procedure and one per area: everything the shell asks of a
// procedure (its menu line and bar label, when it may be chosen, how it
// starts, takes a key and repaints, what it prints, where its help is and its
// demonstration) stands in its area's records, next to the steps they map.
// The areas define the records (dp_procedures.cpp, ip_procedures.cpp,
// nlp_procedures.cpp); the shell only looks them up.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class ByteReader;
class ByteWriter;
struct EntryForm;
struct KeyEvent;

// Values a procedure saves of its own, beyond what its area's tail of the
// model file holds: set back by ResetWork, put aside with the rest of the work
// while Open reads a file, and kept in the procedure's block after the tail
// (docs/model-file.md), where a value added later shifts no other field.
struct ProcedureSaved {
  void (*reset)();
  // The block's bytes; nothing when the work holds nothing of the
  // procedure's (the file then has no block for it).
  void (*write)(ByteWriter& out);
  // Reads the block: the reader holds its bytes alone, and what it leaves
  // unread at their end (values a later Meridan added) is passed over. False
  // when they cannot be right; the file is then refused.
  bool (*read)(ByteReader& in);
};

// A text drawn in a cell box of the given width.
struct MenuText {
  const char* text = nullptr;
  int16_t width = 0;
};

struct Procedure {
  int16_t area;
  int16_t number;      // appState.procedure while it runs
  MenuText menuLine;   // its line in the Procedure menu; none when reached from another procedure
  MenuText barLabel;   // "P:..." in row 25 while it runs
  bool (*enabled)();   // may be chosen from the menu now; none: always
  void (*start)();     // what choosing its menu line does
  void (*onKey)(KeyEvent key);
  void (*redraw)();
  // The letters and words the current step takes beyond digits and the keys
  // every screen has, separated by blanks ("f i", "Max Min"): what the page's
  // on-screen keys offer. Whoever gives a step a letter says so here, beside
  // the key routine; none, or "", where it takes none.
  const char* (*stepKeys)();
  // A click: the fields the form of the current step holds and where each
  // arrow leads among them (false when the step has none to move among);
  // none: the procedure has no such forms.
  bool (*pointerForm)(EntryForm& form);
  // A click on a drawing the procedure walks by its own arrows (a tree): the
  // arrow keys that make the thing at the cell (column, row) the current one,
  // false when the click means nothing there; none: no such drawing.
  bool (*pointerKeys)(int16_t column, int16_t row, std::vector<uint8_t>& scans);
  // A click the arrows may walk toward, one key at a time: true where the
  // procedure's arrows cannot leave the fields around the cell (the linear
  // entry form everywhere, the tableau's tables on their entries); none: nowhere.
  bool (*pointerWalks)(int16_t column, int16_t row);
  // File / Print: the title lines and the work, in the printer's form.
  void (*print)();
  // F5: the help file, its section, and the page for a step and sub-step
  // (0: the section alone). Its steps run from 1 to lastStep (Open refuses a
  // file at any other), and the sub-steps of a step from 1 to
  // lastSubStep(step); none: the page does not depend on the sub-step.
  const char* helpFile;
  int16_t helpSection;
  int16_t (*helpPage)(int16_t step, int16_t subStep);
  int16_t lastStep;
  int16_t (*lastSubStep)(int16_t step);
  // F6: its line in the area's Demo menu and the demonstration; none when it
  // has none (its introduction then does not offer one).
  MenuText demoLine;
  void (*demo)();
  // The coach's hint (T) at the current step: the right next step and the
  // rule that makes it right; none: the procedure has no step to judge.
  std::string (*hint)();
  // The selection a click moves while no field is open (the cell box over
  // the entries of a table its arrows walk), false when there is none now;
  // none: only an open field is one.
  bool (*pointerSelection)(int16_t& column, int16_t& row, int16_t& width) = nullptr;
  // What it saves of its own after its area's tail; none: all its work is in
  // the area's records.
  const ProcedureSaved* saved = nullptr;
};

// Where in the fixed header and the common blocks every model file has,
// whatever its area, an area's share of them stands (docs/model-file.md):
// after the procedure's step (the linear model, the tableau chain's flag),
// after the reserved bytes (the last two bytes of the header), and after the
// header (the tableau chain).
enum class HeaderShare : uint8_t { AfterStep, AfterReservedBytes, AfterHeader };

// What New, Open, Save and the Area menu ask of an area's work. The work
// itself is the area's record of it (DpWork, IpWork, NlpWork); only the area
// knows what it holds.
struct AreaWork {
  // Every model, list, tree and flag of the area back to its start (New,
  // and Open before it reads a file).
  void (*reset)();
  // The area comes into use (the Area menu, New, Open): what it keeps for
  // itself of the work the areas share comes back; none: nothing to do.
  void (*enter)();
  // The area's share of the header and common blocks at that place, written
  // whatever the file's area, and read back; none: it has no share there.
  // The writer returns false when the work cannot be saved, the reader false
  // when the bytes cannot be right (the file is then refused).
  bool (*writeHeaderShare)(ByteWriter& out, HeaderShare place);
  bool (*readHeaderShare)(ByteReader& in, HeaderShare place);
  // The area's tail, after the common blocks of a file of the area.
  bool (*writeTail)(ByteWriter& out);
  bool (*readTail)(ByteReader& in);
  // Work the tail of the first version has no room for, in a block after the
  // tail of a file of the later version (ModelFileVersionExtended): only
  // while extended() says the work holds some; none: the area has no such
  // work.
  bool (*extended)();
  void (*writeExtension)(ByteWriter& out);
  bool (*readExtension)(ByteReader& in);
  // Exchanges the area's work with what aside holds (Open puts the work of
  // every area aside while it reads a file, and brings it back when the file
  // is damaged): an empty aside first gets the area's start-up work. Lists
  // and trees change hands without being copied.
  void (*exchange)(std::shared_ptr<void>& aside);
  // The free disk space Save asks for before it writes a file of the area.
  uint64_t saveSpaceNeeded;
};

struct AreaRecord {
  int16_t area;
  MenuText areaMenuLine;        // its line in the Area menu
  MenuText barLabel;            // "A:..." in row 25
  MenuText procedureMenuTitle;  // the title of its Procedure menu
  std::span<const Procedure> procedures;  // in the order of their numbers
  // File / Print while no procedure of the area runs; none: nothing.
  void (*printWithoutProcedure)();
  // Every printout of the area ends with a form feed and a line end.
  bool printEndsWithPage;
  const AreaWork* work;
};

// The areas' records, defined in their folders.
extern const AreaRecord dpAreaRecord;
extern const AreaRecord ipAreaRecord;
extern const AreaRecord nlpAreaRecord;

// The area's record; none for a code no area has.
const AreaRecord* FindArea(int16_t area);
// The procedure of that number in the area; none when there is no such one.
const Procedure* FindProcedure(int16_t area, int16_t number);
// The record of the procedure that runs now; none while no procedure runs.
const Procedure* CurrentProcedure();
// Every area in the order of the Area menu.
std::span<const AreaRecord* const> AllAreas();
// Every procedure's own saved values back to their start (ResetWork).
void ResetProcedureSaved();
// The area's work comes into use (AreaWork::enter); nothing for a code no
// area has.
void EnterArea(int16_t area);
