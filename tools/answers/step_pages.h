// The step pages of the exercises that come with Meridan: each exercise is
// opened and carried through its procedure in-process, the way its method
// says, and the pages give what Meridan itself computed on the way (the best
// values of every stage, every node of a tree, the first iterations of a
// search, the point of every r). tools/make_answers writes them into the
// help files after each block's Answers page; a test compares the files with
// what this computes now, so the pages cannot drift from the program.
#pragma once
#include <string>
#include <vector>

struct StepPage {
  std::string title;
  std::vector<std::string> lines;
};

// The pages of one method block of a help file (the block-th METHOD line,
// from 0) and the exercises they work through.
struct StepBlock {
  std::string helpFile;
  int block = 0;
  std::vector<std::string> exercises;
};

// Every block that carries step pages.
const std::vector<StepBlock>& StepBlocks();

// The titles of step pages begin so; make_answers replaces every page of a
// block whose title does.
constexpr const char* StepPagePrefix = "Steps of ";

// The pages of a block, the exercises opened from dataDir in a session of
// their own. Empty, with the reason in error, when an exercise could not be
// carried through (a refused step, a file missing).
std::vector<StepPage> StepPagesOf(const StepBlock& block, const std::string& dataDir, std::string& error);

// ---- Shared by the areas ----

// Opens the exercise (File / Open) on a fresh program; false when it does not
// reach its procedure.
bool OpenExercise(const std::string& name, std::string& error);
// Types a key script; false (with the reason) when the program refused it.
bool Type(const std::string& keys, std::string& error);
// A number as a page shows it: up to `digits` significant digits, no
// trailing zeros, no "-0".
std::string Num(double v, int digits = 5);
// A number typed into a field: enough digits for the program to take it
// exactly as computed.
std::string Typed(double v);
// "(a, b, c)" of values 1..n of a point.
std::string Point(const double* x, int n, int digits = 5);
// Lines cut into pages of at most 22 lines under one title; the later pages
// say they continue it.
void AddPages(std::vector<StepPage>& pages, const std::string& title, const std::vector<std::string>& lines);

std::vector<StepPage> DpStepPages(const std::vector<std::string>& names, std::string& error);
std::vector<StepPage> IpStepPages(const std::vector<std::string>& names, std::string& error);
std::vector<StepPage> OneDimStepPages(const std::vector<std::string>& names, std::string& error);
std::vector<StepPage> GradientStepPages(const std::vector<std::string>& names, std::string& error);
std::vector<StepPage> FrankWolfeStepPages(const std::vector<std::string>& names, std::string& error);
std::vector<StepPage> SumtStepPages(const std::vector<std::string>& names, std::string& error);
