// What a click or tap on the screen does: the translator that turns a click on
// a bar label or a menu line into its key, and the routing of other clicks in
// the main loop to the current procedure (its fields or its tree).
#pragma once
#include <cstdint>
#include <vector>

#include "platform/keyboard.h"

// The keyboard's pointer translator (set by StartGraphics): a bar label on
// the screen gives its F-key, a line of the open menu its digit, and where a
// modal screen or a procedure's step waits for ENTER alone a tap is ENTER;
// any other click gives the pointer key for RoutePointer.
void PointerKeys(PointerCell cell, std::vector<uint8_t>& keys);
// The number of the line of the open menu that a click on the cell chooses;
// 0 when no menu is open or the cell is on no line that can be chosen.
int MenuLineAt(PointerCell cell);
// The selection a click moves, in cells: the open field, or the procedure's
// own while no field is open (the box over a table's entries); false for none.
bool SelectionCells(int16_t& column, int16_t& row, int16_t& width);
// Called by DispatchKey for the pointer key: moves the selection of the
// current procedure to the clicked field or tree node, by the procedure's own
// keys, so that it goes only where the keys could take it.
void RoutePointer(PointerCell cell);
