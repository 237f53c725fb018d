/*
 * Turns a screen cell into a field of the form, and a field into the arrow keys that reach it.
 * SlotAt gives an index that can serve as the target of KeysToSlot, which searches the links
 * between slots. Neither changes the form.
 */
#include "toolkit/entry_form.h"

#include <algorithm>

#include "platform/keyboard.h"

int16_t SlotAt(const EntryForm& form, int16_t column, int16_t row) {
  for (size_t i = 0; i < form.slots.size(); ++i) {
    const FormSlot& s = form.slots[i];
    // The right edge is exclusive: column 10 with width 3 answers 10 to 12.
    if (s.width > 0 && s.row == row && column >= s.column && column < s.column + s.width)
      return static_cast<int16_t>(i);
  }
  return NoSlot;
}

bool KeysToSlot(const EntryForm& form, int16_t target, std::vector<uint8_t>& scans, std::vector<int16_t>& arrivals) {
  scans.clear();
  arrivals.clear();
  const int16_t count = static_cast<int16_t>(form.slots.size());
  auto valid = [count](int16_t i) { return i >= 0 && i < count; };
  if (!valid(form.current) || !valid(target) || target == form.current) return false;
  // Breadth first over the four keys: the first way found is a shortest one.
  std::vector<int16_t> from(count, NoSlot);
  std::vector<uint8_t> by(count, 0);
  std::vector<int16_t> queue{form.current};
  // The start is its own predecessor, so it counts as visited and no link re-enters it.
  from[form.current] = form.current;
  for (size_t q = 0; q < queue.size() && from[target] == NoSlot; ++q) {
    const FormSlot& s = form.slots[queue[q]];
    for (auto [next, scan] : {std::pair{s.left, ScanLeft}, std::pair{s.right, ScanRight}, std::pair{s.up, ScanUp},
                              std::pair{s.down, ScanDown}}) {
      if (!valid(next) || from[next] != NoSlot) continue;
      from[next] = queue[q];
      by[next] = scan;
      queue.push_back(next);
    }
  }
  if (from[target] == NoSlot) return false;
  // Predecessors lead from the target back, so both lists fill last key first and need reversing.
  for (int16_t i = target; i != form.current; i = from[i]) {
    scans.push_back(by[i]);
    arrivals.push_back(i);
  }
  std::reverse(scans.begin(), scans.end());
  std::reverse(arrivals.begin(), arrivals.end());
  return true;
}
