// The nonlinear area's share of ResetWork and of the model file (the area-6
// tail), and the freeing of the other procedures' lists that each search
// procedure's introduction does.
#pragma once

// Frees the Frank-Wolfe and SUMT iteration lists (kept by their own units).
void FreeConstrainedIterationLists();
