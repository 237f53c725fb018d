// The two integer-programming demonstrations (RunBipDemo and RunMipDemo in
// ip_work.h) and what they share. They swap the student's tree, model and
// incumbent out while they run and put them back at the end.
#pragma once
#include <cstdint>

#include "ip/branch_tree.h"

constexpr int BipDemoScreenCount = 13;
constexpr int MipDemoScreenCount = 19;  // 16 of the integer model, 3 of the mixed one
constexpr int SlideSteps = 10;
constexpr int SlideStepDelay = 150;  // milliseconds per step of the sliding line

// Slides a dotted segment in plot coordinates of currentPlot from the first
// position to the second in SlideSteps steps.
void SlideDottedLine(double x1, double y1, double x2, double y2, double toX1, double toY1, double toX2,
                     double toY2);

// Fills a node with the values a demonstration table gives it.
void SetDemoNode(BranchNode& node, double x1, double x2, double x3, double lpValue, bool feasible, bool fathomed);
