#!/bin/sh
# Makes the exercises that come with Meridan (data/*.DAT): each model is typed
# into the headless program and saved by Meridan itself at the start of its
# procedure, so a student who opens one lands where the algorithm begins.
# Then the step pages of the help are made from them (meridan_answers).
# Usage: tools/make_exercises.sh [path/to/meridan]   (default build/meridan)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
meridan=${1:-$root/build/meridan}
[ -x "$meridan" ] || { echo "no program at $meridan (build it first)" >&2; exit 1; }

# make NAME KEYS: types KEYS from the start-up screen, then File / Save NAME.
make() {
  work=$(mktemp -d)
  (cd "$work" && "$meridan" --headless --keys "$2{F1}3$1{ENTER}" --screen-text screen.txt)
  [ -f "$work/$1.DAT" ] || { echo "$1: nothing saved" >&2; cat "$work/screen.txt" >&2; exit 1; }
  cp "$work/$1.DAT" "$root/data/$1.DAT"
  rm -rf "$work"
  echo "data/$1.DAT"
}

E='{ENTER}'

# ---- Dynamic programming: the model entry, saved at the first tableau screen ----
# Stages, formula S(n+1) = a S(n) + b X(n) + c(n) (a, b, then c(1)..c(N-1)),
# 1 additive / 2 multiplicative, 1 max / 2 min.
dp() { echo "{F3}1$E$1$E""1$2$E$3$E$4$5$6"; }
# DP1 sales force: 3 salespeople over 3 regions, S(n+1) = S(n) - X(n), max.
make DP1 "$(dp 3 1 -1 "0${E}0$E" 1 1)"
# DP2 shortest route: the state is the town reached, S(n+1) = X(n), min.
make DP2 "$(dp 3 0 1 "0${E}0$E" 1 2)"
# DP3 capital budgeting: 5 million over 3 plants, S(n+1) = S(n) - X(n), max.
make DP3 "$(dp 3 1 -1 "0${E}0$E" 1 1)"
# DP4 reliability: 2 extra engineers over 3 teams, failure product, min.
make DP4 "$(dp 3 1 -1 "0${E}0$E" 2 2)"
# DP5 production planning: stock S(n+1) = S(n) + X(n) - demand(n), min cost.
make DP5 "$(dp 3 1 1 "-2${E}-3$E" 1 2)"
# DP6 machine replacement: the next state is typed (keep: one year older,
# replace: a machine of age 1), additive, max.
make DP6 "{F3}1$E""3$E""211"

# ---- Integer programming: the model entry, then the algorithm's root ----
bip() { echo "{F2}2{F3}1$E$1{F3}2$E"; }
mip() { echo "{F2}2{F3}3$E$1{F3}4$E"; }
# BIP1 capital budgeting: 4 projects, a budget of 10, 1 and 2 exclusive, 3 needs 4.
make BIP1 "$(bip "4${E}3${E}Max${E}12${E}9${E}7${E}5${E}6${E}5${E}4${E}2$E<${E}10${E}1${E}1${E}0${E}0$E<${E}1${E}0${E}0${E}1${E}-1$E<${E}0$E")"
# BIP2 site selection: cover four districts at least cost.
make BIP2 "$(bip "4${E}4${E}Min${E}6${E}5${E}4${E}3${E}1${E}1${E}0${E}0$E>${E}1${E}0${E}1${E}1${E}0$E>${E}1${E}1${E}0${E}1${E}0$E>${E}1${E}1${E}0${E}0${E}1$E>${E}1$E")"
# BIP3 loading: three jobs, machine hours and labour hours.
make BIP3 "$(bip "3${E}2${E}Max${E}7${E}4${E}5${E}5${E}3${E}4$E<${E}8${E}2${E}3${E}1$E<${E}4$E")"
# BIP4 capital budgeting with returns in millions (not whole): budget 7,
# projects 1 and 2 exclusive.
make BIP4 "$(bip "4${E}2${E}Max${E}1.6${E}0.6${E}0.5${E}1.1${E}5${E}1${E}2${E}1$E<${E}7${E}1${E}1${E}0${E}0$E<${E}1$E")"
# MIP1 production mix: x1 whole machines, x2 tons of a continuous product.
make MIP1 "$(mip "1${E}1${E}2${E}Max${E}5${E}4${E}6${E}4$E<${E}25${E}1${E}2$E<${E}7$E")"
# MIP2 two whole products and one continuous.
make MIP2 "$(mip "2${E}1${E}3${E}Max${E}4${E}3${E}2${E}2${E}3${E}1$E<${E}11.5${E}1${E}0${E}1$E<${E}4.5${E}0${E}1${E}1$E<${E}3.2$E")"
# MIP3 least-cost blend with two whole batches and one continuous additive.
make MIP3 "$(mip "2${E}1${E}2${E}Min${E}3${E}2${E}4${E}2${E}1${E}1$E>${E}5.5${E}1${E}3${E}2$E>${E}6.5$E")"

# MIP4 two whole products and two blends that stay fractional.
make MIP4 "$(mip "2${E}2${E}3${E}Max${E}7${E}3${E}6${E}6${E}1${E}3${E}1${E}0$E<${E}10.3${E}2${E}0${E}2${E}2$E<${E}10.1${E}4${E}0${E}1${E}0$E<${E}9.4$E")"

# ---- One-dimensional search: f, its derivative and the bounds, then the first bisection ----
oned() { echo "{F2}3{F3}1$E$1$E$2$3$4$E$5$E"; }
# ONED1 Max 6X - X^3 on [0, 3].
make ONED1 "$(oned Max "6${E}1${E}-1${E}3${E}0$E" "6${E}0${E}-3${E}2${E}0$E" 0 3)"
# ONED2 Min X^4 + 2X^2 - 8X on [0, 3].
make ONED2 "$(oned Min "1${E}4${E}2${E}2${E}-8${E}1${E}0$E" "4${E}3${E}4${E}1${E}-8${E}0${E}0$E" 0 3)"
# ONED3 Max 32X - X^4 on [0, 5] (a concave profit).
make ONED3 "$(oned Max "32${E}1${E}-1${E}4${E}0$E" "32${E}0${E}-4${E}3${E}0$E" 0 5)"

# ---- Gradient search: the start, f and its partial derivatives, then the first line ----
grad() { echo "{F2}3{F3}3$E$1$2$3$4"; }
# GRAD1 Max 8X1 + 6X2 - 2X1^2 - X2^2 from (0, 0).
make GRAD1 "$(grad "0${E}0$E" "8${E}1${E}0${E}6${E}0${E}1${E}-2${E}2${E}0${E}-1${E}0${E}2${E}0$E" \
  "8${E}0${E}0${E}-4${E}1${E}0${E}0$E" "6${E}0${E}0${E}-2${E}0${E}1${E}0$E")"
# GRAD2 Max 4X1 + 2X2 + X1X2 - X1^2 - X2^2 from (0, 0).
make GRAD2 "$(grad "0${E}0$E" "4${E}1${E}0${E}2${E}0${E}1${E}1${E}1${E}1${E}-1${E}2${E}0${E}-1${E}0${E}2${E}0$E" \
  "4${E}0${E}0${E}1${E}0${E}1${E}-2${E}1${E}0${E}0$E" "2${E}0${E}0${E}1${E}1${E}0${E}-2${E}0${E}1${E}0$E")"
# GRAD3 Max 6X1 + 4X2 - X1^2 - 2X2^2 - X1X2 from (1, 1).
make GRAD3 "$(grad "1${E}1$E" "6${E}1${E}0${E}4${E}0${E}1${E}-1${E}2${E}0${E}-2${E}0${E}2${E}-1${E}1${E}1${E}0$E" \
  "6${E}0${E}0${E}-2${E}1${E}0${E}-1${E}0${E}1${E}0$E" "4${E}0${E}0${E}-4${E}0${E}1${E}-1${E}1${E}0${E}0$E")"

# GRAD4 Max 6X1 + 2X2 - 2X1^2 - X2^2 + 2X1X2 from (3, 1), away from the origin.
make GRAD4 "$(grad "3${E}1$E" "6${E}1${E}0${E}2${E}0${E}1${E}-2${E}2${E}0${E}-1${E}0${E}2${E}2${E}1${E}1${E}0$E" \
  "6${E}0${E}0${E}-4${E}1${E}0${E}2${E}0${E}1${E}0$E" "2${E}0${E}0${E}-2${E}0${E}1${E}2${E}1${E}0${E}0$E")"

# ---- Frank-Wolfe: the model entry, then the start of the algorithm ----
fw() { echo "{F2}3{F3}5$E$1{F3}6$E"; }
# FW1 Max 10X1 - X1^2 + 8X2 - X2^2 with X1 + X2 <= 6, X1 <= 4.
make FW1 "$(fw "2${E}2$E$E""10${E}1${E}0${E}-1${E}2${E}0${E}8${E}0${E}1${E}-1${E}0${E}2${E}0$E""1${E}1$E<${E}6${E}1${E}0$E<${E}4$E")"
# FW2 Max 6X1 - X1^2 + 4X2 - X2^2 with X1 + 2X2 <= 4.
make FW2 "$(fw "2${E}1$E$E""6${E}1${E}0${E}-1${E}2${E}0${E}4${E}0${E}1${E}-1${E}0${E}2${E}0$E""1${E}2$E<${E}4$E")"
# FW3 Max 5X1 + 3X2 - X1^2 - X2^2 with X1 + X2 <= 2, X1 <= 1.5.
make FW3 "$(fw "2${E}2$E$E""5${E}1${E}0${E}3${E}0${E}1${E}-1${E}2${E}0${E}-1${E}0${E}2${E}0$E""1${E}1$E<${E}2${E}1${E}0$E<${E}1.5$E")"

# FW4 Max 10X1 - X1^2 + 10X2 - 2X2^2 with 2X1 + X2 <= 8, X1 + 2X2 <= 8,
# saved with its initial trial solution (1, 1) typed, away from the origin.
make FW4 "$(fw "2${E}2$E$E""10${E}1${E}0${E}-1${E}2${E}0${E}10${E}0${E}1${E}-2${E}0${E}2${E}0$E""2${E}1$E<${E}8${E}1${E}2$E<${E}8$E")1${E}1$E"

# ---- SUMT: the model and the initial trial solution, then the first r ----
# Counts: variables with and without lower bounds, inequalities, equalities;
# then f, B(X) >= 0 (or = 0), the lower-bound functions, the trial solution.
sumt() { echo "{F2}3{F3}7$E$1$2$3$4"; }
# SUMT1 a fenced plot: Max X1 X2 with 8 - 2X1 - 2X2 >= 0, X >= 0, from (1, 1).
make SUMT1 "$(sumt "2${E}0${E}1${E}0$E" "1${E}1${E}1${E}0$E" "8${E}0${E}0${E}-2${E}1${E}0${E}-2${E}0${E}1${E}0$E" \
  "1${E}1${E}0${E}0${E}1${E}0${E}1${E}0${E}1${E}1$E")"
# SUMT2 Max 4X1 + 6X2 - X1^2 - X2^2 with 3 - X1 - X2 >= 0, X >= 0, from (0.5, 0.5).
make SUMT2 "$(sumt "2${E}0${E}1${E}0$E" "4${E}1${E}0${E}6${E}0${E}1${E}-1${E}2${E}0${E}-1${E}0${E}2${E}0$E" \
  "3${E}0${E}0${E}-1${E}1${E}0${E}-1${E}0${E}1${E}0$E" "1${E}1${E}0${E}0${E}1${E}0${E}1${E}0${E}0.5${E}0.5$E")"
# SUMT3 Max 10X1 - X1^2 + 6X2 - X2^2 with X1 + X2 - 4 = 0, X >= 0, from (2, 2).
make SUMT3 "$(sumt "2${E}0${E}0${E}1$E" "10${E}1${E}0${E}-1${E}2${E}0${E}6${E}0${E}1${E}-1${E}0${E}2${E}0$E" \
  "-4${E}0${E}0${E}1${E}1${E}0${E}1${E}0${E}1${E}0$E" "1${E}1${E}0${E}0${E}1${E}0${E}1${E}0${E}2${E}2$E")"

# ---- Modified simplex: the model entry, then the first choice of an entering variable ----
# The nonlinear model entry (n, m, Max or Min, f term by term, the <= rows),
# procedure 8 without its introduction, and ENTER from the system to the
# first phase-1 tableau.
qp() { echo "{F2}3{F3}5$E$1{F3}8$E$E"; }
# QP1 a concave profit: Max 10X1 - X1^2 + 12X2 - 2X2^2 with machine hours
# X1 + X2 <= 5 and labour 2X1 + X2 <= 10.
make QP1 "$(qp "2${E}2$E$E""10${E}1${E}0${E}-1${E}2${E}0${E}12${E}0${E}1${E}-2${E}0${E}2${E}0$E""1${E}1$E<${E}5${E}2${E}1$E<${E}10$E")"
# QP2 a portfolio: the return 8X1 + 6X2 less the risk X1^2 + X1X2 + X2^2,
# with the budget X1 + X2 <= 3.
make QP2 "$(qp "2${E}1$E$E""8${E}1${E}0${E}6${E}0${E}1${E}-1${E}2${E}0${E}-1${E}1${E}1${E}-1${E}0${E}2${E}0$E""1${E}1$E<${E}3$E")"
# QP3 a design near its targets (1, 2, 1): Min X1^2 + X2^2 + X3^2 - 2X1 -
# 4X2 - 2X3 with X1 + X2 + X3 <= 5 and X2 <= 3; the unconstrained minimum
# is feasible.
make QP3 "$(qp "3${E}2${E}Min$E""1${E}2${E}0${E}0${E}1${E}0${E}2${E}0${E}1${E}0${E}0${E}2${E}-2${E}1${E}0${E}0${E}-4${E}0${E}1${E}0${E}-2${E}0${E}0${E}1${E}0$E""1${E}1${E}1$E<${E}5${E}0${E}1${E}0$E<${E}3$E")"

# ---- The step pages of the help: every exercise carried through its procedure ----
# by Meridan itself (tools/answers), written after each block's Answers page.
build=$(dirname "$meridan")
cmake --build "$build" --target meridan_answers >/dev/null
"$build/meridan_answers" "$root/data"
