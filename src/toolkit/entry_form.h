// The fields of an entry form as a click finds them: each field that the
// arrow keys reach from the open one without leaving the form, the cells it
// answers on the screen, and where each arrow leads from it. Each procedure
// builds the form of its current step; the pointer walks it by those keys
// alone, so a click goes only where the keys go.
#pragma once
#include <cstdint>
#include <vector>

constexpr int16_t NoSlot = -1;
constexpr int16_t AnySubStep = -1;

struct FormSlot {
  int16_t step = 0;                 // the position (procStep, procSubStep) with this field open
  int16_t subStep = AnySubStep;
  int16_t column = 0;               // the cells a click finds it in; width 0: none
  int16_t row = 0;
  int16_t width = 0;
  int16_t left = NoSlot;            // the slot Left leads to; NoSlot: Left leaves the form or stays
  int16_t right = NoSlot;           // likewise Right, Up and Down
  int16_t up = NoSlot;
  int16_t down = NoSlot;
};

struct EntryForm {
  std::vector<FormSlot> slots;
  int16_t current = NoSlot;  // the slot of the open field
  int16_t Add(const FormSlot& slot) {
    slots.push_back(slot);
    return static_cast<int16_t>(slots.size() - 1);
  }
  // Right leads from a to b and Left from b back to a (either may be NoSlot).
  void Link(int16_t a, int16_t b) {
    if (a != NoSlot) slots[a].right = b;
    if (b != NoSlot) slots[b].left = a;
  }
};

// The slot whose cells hold (column, row); NoSlot when none does.
int16_t SlotAt(const EntryForm& form, int16_t column, int16_t row);
// The fewest arrow keys that take the current slot to target, and the slot
// each of them arrives at. False when target is the current slot or
// the keys cannot reach it within the form.
bool KeysToSlot(const EntryForm& form, int16_t target, std::vector<uint8_t>& scans, std::vector<int16_t>& arrivals);
