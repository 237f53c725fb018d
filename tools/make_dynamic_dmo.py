# Writes data/DYNAMIC.DMO (the 18 text layers of the dynamic-programming
# demonstration) from the screen descriptions below, checks that no text
# runs into the rules, signs or raised indices the program draws over it, and
# prints a preview of every screen as the screen text will show it.
# Usage: python3 tools/make_dynamic_dmo.py data/DYNAMIC.DMO > preview.txt
import re, sys

def parse(markup):
    """'S_{n+1} = a' -> ('S    = a', [(offset, 'sub'|'sup', text)])"""
    out = ''
    marks = []
    i = 0
    while i < len(markup):
        m = re.match(r'([_^])\{([^}]*)\}', markup[i:])
        if m:
            kind = 'sub' if m.group(1) == '_' else 'sup'
            marks.append((len(out), kind, m.group(2)))
            out += ' ' * len(m.group(2))
            i += m.end()
        else:
            out += markup[i]
            i += 1
    return out, marks

FOOTER = (1, 25, 'ENTER: next screen          ESC: back to your work')
screens = []
def screen(*items):
    screens.append(list(items))

# item kinds: ('t', col, row, markup) plain; ('u', ...) underlined;
# ('b', ...) bold; ('pad', col, row, markup, width) plain padded with blanks.
def T(c, r, s): return ('t', c, r, s)
def U(c, r, s): return ('u', c, r, s)
def B(c, r, s): return ('b', c, r, s)
def P(c, r, s, w=80):  # a line that must cover what an earlier screen left there
    text, _ = parse(s)
    return ('t', c, r, s + ' ' * max(0, w - len(text)))

# ---- 1: the problem ----
screen(
 U(1, 1, 'Deterministic Dynamic Programming:  a Worked Example'),
 T(1, 3, 'A library service has two mobile reading vans to place in three districts.'),
 T(1, 4, 'A district can receive no van, one van or both vans.  The table gives p_{n}(X),'),
 T(1, 5, 'the number of new readers (in hundreds) that district n gains when it receives'),
 T(1, 6, 'X vans.  How should the two vans be placed to gain the most new readers?'),
 T(11, 9, 'X'), T(16, 9, 'p_{1}(X)'), T(24, 9, 'p_{2}(X)'), T(32, 9, 'p_{3}(X)'),
 T(11, 10, '0'), T(17, 10, '0'), T(25, 10, '0'), T(33, 10, '0'),
 T(11, 11, '1'), T(17, 11, '5'), T(25, 11, '4'), T(33, 11, '4'),
 T(11, 12, '2'), T(17, 12, '7'), T(25, 12, '8'), T(33, 12, '6'),
 T(1, 14, 'This is a dynamic program with one stage for each district:  stage n is'),
 T(1, 15, 'district n (n = 1, 2, 3), the decision X_{n} is the number of vans given to'),
 T(1, 16, 'district n, and the state S_{n} is the number of vans still free for districts'),
 T(1, 17, 'n, ..., 3.  Both vans are free at the start, so S_{1} = 2, and each van given'),
 T(1, 18, 'away is one van fewer for the next district:  S_{n+1} = S_{n} - X_{n}.  A district'),
 T(1, 19, 'can receive at most the vans that are still free:  X_{n} = 0, ..., S_{n}.'),
 T(1, 21, 'The screens that follow enter this model and solve it with the procedure,'),
 T(1, 22, 'screen by screen, as you would do it yourself.'),
 T(*FOOTER),
)

# ---- 2: the recursion ----
screen(
 U(1, 1, 'The recursive relationship'),
 T(1, 3, 'Let f_{n}(S_{n},X_{n}) be the most readers that districts n, ..., 3 can gain when'),
 T(1, 4, 'S_{n} vans are free and X_{n} of them go to district n.  Then'),
 T(7, 6, 'f_{n}(S_{n},X_{n}) = p_{n}(X_{n}) + f_{n+1}^{*}(S_{n} - X_{n}),'),
 T(1, 8, 'and the most that districts n, ..., 3 can gain with S_{n} vans is'),
 T(7, 10, 'f_{n}^{*}(S_{n}) = max f_{n}(S_{n},X_{n})    over X_{n} = 0, ..., S_{n}.'),
 T(1, 12, 'District 3 comes last:  with S_{3} vans left it should get all of them, so'),
 T(1, 14, 'f_{3}^{*}(S_{3}) = p_{3}(S_{3}) with X_{3}^{*} = S_{3}.  The procedure works backward from'),
 T(1, 15, 'there:  the table of stage 3, then stage 2, then stage 1.  You give the'),
 T(1, 16, 'feasible states and decisions of each stage and the numbers of each entry;'),
 T(1, 17, 'the computer adds them up, keeps the tables and finds the optimal values.'),
 T(1, 19, 'In the procedure this model is entered as:  N = 3 stages;  the next state'),
 T(1, 20, 'S_{n+1} = aS_{n} + bX_{n} + c_{n} with a = 1, b = -1 and c_{1} = c_{2} = 0;  an additive'),
 T(1, 21, 'relationship;  and maximization.'),
 T(*FOOTER),
)

# ---- 3: number of stages ----
screen(
 T(1, 1, 'Specify the number of stages:'),
 U(31, 1, '3'),
 T(1, 22, 'The procedure first asks for the number of stages.  There is one stage for'),
 T(1, 23, 'each district:  type 3 and press ENTER.'),
 T(*FOOTER),
)

# ---- 4: how to obtain the next state ----
STAGE_FIGURE = [
 T(17, 8, 'Stage'), T(42, 8, 'Stage'), T(19, 9, 'n'), T(43, 9, 'n+1'),
 T(32, 10, 'X_{n}'), T(10, 11, 'State:   S_{n}'), T(43, 11, 'S_{n+1}'),
]
screen(
 T(1, 3, 'For any stage n except the last one, you now need to specify how to obtain the'),
 T(1, 5, 'new state S_{n+1} at the next stage from the current state S_{n} and decision X_{n}.'),
 *STAGE_FIGURE,
 T(1, 14, 'Choose one of the following alternatives for how to specify this by pressing'),
 T(1, 16, 'the corresponding number.'),
 T(5, 18, '(1) S_{n+1} = aS_{n} + bX_{n} + c_{n}, for specified constants, a, b, and c_{n}.'),
 T(5, 20, '(2) I will specify the value of S_{n+1} for each value of S_{n} and X_{n}.'),
 P(1, 22, 'Next comes the rule for the state of the next stage.  Here each van given'),
 T(1, 23, 'away leaves one van fewer:  S_{n+1} = S_{n} - X_{n}, a formula.  Press 1.'),
 T(*FOOTER),
)

# ---- 5: the constants ----
screen(
 T(1, 1, 'Now specify these constants.'),
 T(5, 3, 'S_{n+1} = aS_{n} + bX_{n} + c_{n},'),
 T(1, 5, 'where'),
 T(7, 7, 'a  = 1'),
 T(7, 9, 'b  = -1'),
 T(7, 11, 'c_{1} = 0'),
 T(7, 13, 'c_{2} ='), U(12, 13, '0'),
 T(1, 22, 'With the formula the procedure asks for a, b and c_{1}, ..., c_{N-1}.  Here a = 1,'),
 T(1, 23, 'b = -1 and c_{1} = c_{2} = 0;  press ENTER after each number.'),
 T(*FOOTER),
)

# ---- 6: additive or multiplicative ----
RECURSION_TOP = [
 T(1, 2, 'You next need to develop the recursive relationship between f_{n}^{*} and f^{*}_{n+1}.'),
 T(1, 4, 'Let p_{n}(X_{n}) denote the contribution (measure of performance) of X_{n} to the'),
 T(1, 6, 'objective function.'),
 *STAGE_FIGURE,
 T(30, 12, 'p_{n}(X_{n})'),
 T(10, 13, 'Value: f_{n}(S_{n}, X_{n})'),
 T(39, 13, 'f^{*}_{n+1}(S_{n+1})'),
]
screen(
 *RECURSION_TOP,
 T(1, 16, 'Choose one of the following alternatives.'),
 T(1, 18, '(1) Additive relationship:        f_{n}(S_{n}, X_{n}) = p_{n}(X_{n}) + f^{*}_{n+1}(S_{n+1}).'),
 T(1, 20, '(2) Multiplicative relationship:  f_{n}(S_{n}, X_{n}) = p_{n}(X_{n}) f^{*}_{n+1}(S_{n+1}).'),
 T(1, 22, 'The readers gained in the three districts add up, so the relationship is'),
 T(1, 23, 'additive:  press 1.'),
 T(*FOOTER),
)

# ---- 7: maximum or minimum ----
screen(
 T(1, 16, 'Now choose one of the following alternatives.'),
 T(1, 18, '(1) Maximization: f_{n}^{*}(S_{n}) = max f_{n}(S_{n}, X_{n}).'), T(30, 19, 'X_{n}'),
 T(1, 21, '(2) Minimization: f_{n}^{*}(S_{n}) = min f_{n}(S_{n}, X_{n}).'), T(30, 22, 'X_{n}'),
 T(1, 23, 'The most new readers are wanted:  press 1.  The procedure then goes on to'),
 T(1, 24, 'the table of the last stage, stage 3.'),
 T(*FOOTER),
)

# ---- 8: states of the last stage ----
screen(
 T(1, 1, 'Stage N = 3'),
 T(1, 3, 'Specify the range of feasible states:'),
 T(10, 5, 'From:'), U(16, 5, '0'), T(19, 5, 'to'), U(22, 5, '2'), T(24, 5, '.'),
 T(1, 22, 'Stage 3 comes first.  Its state S_{3} is the number of vans left for district'),
 T(1, 23, '3:  0, 1 or 2.  Type 0, press ENTER, type 2 and press ENTER.'),
 T(*FOOTER),
)

# ---- 9: the table of the last stage ----
screen(
 T(1, 7, 'Now fill in the following table.'),
 T(10, 9, 'S_{3}   f_{3}^{*}(S_{3})    X_{3}^{*}'),
 T(10, 11, '0'), T(16, 11, '0'), T(27, 11, '0'),
 T(10, 12, '1'), T(16, 12, '4'), T(27, 12, '1'),
 T(10, 13, '2'), T(16, 13, '6'), T(27, 13, '2'),
 T(60, 7, 'From the data:'),
 T(61, 9, 'X'), T(64, 9, 'p_{3}(X)'),
 T(61, 11, '0'), T(65, 11, '0'),
 T(61, 12, '1'), T(65, 12, '4'),
 T(61, 13, '2'), T(65, 13, '6'),
 T(1, 20, 'f_{3}^{*}(S_{3}) = p_{3}(S_{3}) and X_{3}^{*} = S_{3}:  with one district left, the best is'),
 T(1, 21, 'to give it every van that is still free.  Type these values into the table,'),
 T(1, 22, 'pressing ENTER after each number.  The ENTER after the last number of the'),
 T(1, 23, 'table leads on to stage 2.'),
 T(*FOOTER),
)

# ---- 10: ranges of stage 2 ----
screen(
 T(1, 1, 'Stage n = 2'),
 T(1, 3, 'Specify the range of feasible states:  From 0  to 2 .'),
 T(1, 5, 'Specify the range of values of X_{2} that are feasible for at least one feasible'),
 T(1, 6, 'state:  From 0  to 2 .'),
 T(1, 19, 'When stage 2 begins, no van, one van or both vans may still be free:'),
 T(1, 20, 'the feasible states are'), T(27, 20, '0'), T(31, 20, 'S_{2}'), T(36, 20, '2.'),
 T(1, 23, 'District 2 can receive at most the vans still free:'), T(55, 23, '0'),
 T(59, 23, 'X_{2}'), T(64, 23, 'S_{2}, so X_{2}'),
 T(1, 24, 'runs from 0 to 2 over all the states.  Type the four numbers with ENTER.'),
 T(*FOOTER),
)

# ---- 11: the f table of stage 2, calculating an entry ----
# The f table stands where the procedure draws it for three decisions (D = 3):
# decision j in columns 6j + 1 .. 6j + 5, f* at 6D + 11, X* at 6D + 18.
def table_header(n):
    return [
        T(3, 1, 'X_{%d}' % n), T(10, 1, 'f_{%d}(S_{%d},X_{%d})' % (n, n, n)),
        T(1, 2, 'S_{%d}' % n), T(8, 2, '0'), T(14, 2, '1'), T(20, 2, '2'),
        T(27, 2, 'f_{%d}^{*}(S_{%d})' % (n, n)), T(36, 2, 'X_{%d}^{*}' % n),
    ]
def table_row(row, state, entries, best, decisions):
    items = [T(2, row, str(state))]
    for col, e in zip((7, 13, 19), entries):
        items.append(T(col, row, e.ljust(5)))
    items.append(T(29, row, best.ljust(5)))
    items.append(T(36, row, decisions.ljust(6)))
    return items
def next_values(n, values, top):
    items = [T(69, top, 'S_{%d}  f_{%d}^{*}(S_{%d})' % (n, n, n))]
    for k, v in enumerate(values):
        items += [T(69, top + 2 + k, str(k)), T(73, top + 2 + k, v)]
    return items
def formula(n, s, x, row):
    return [T(1, row, 'For S_{%d} = %d  ve  X_{%d} = %d ,  f_{%d}(S_{%d},X_{%d}) = p_{%d}(X_{%d}) + f_{%d}^{*}( +1S_{%d} -1X_{%d})'
              % (n, s, n, x, n, n, n, n, n, n + 1, n, n))]
def evaluation(n, x, nxt, p, f, value, row):
    text = '= p_{%d}(%2d) + f_{%d}^{*}(%2d) =       +       =' % (n, x, n + 1, nxt)
    items = [T(37, row, text)]
    if p: items.append(T(58, row, p.ljust(5)))
    if f: items.append(T(66, row, f.ljust(5)))
    items.append(T(74, row, value.ljust(7)))
    return items

screen(
 *table_header(2),
 *table_row(4, 0, ['0', '---', '---'], '0', '0'),
 *table_row(5, 1, ['4', '4', '---'], '4', '0,1'),
 *table_row(6, 2, ['6', '0', '0'], '6', '0'),
 *next_values(3, ['0', '4', '6'], 2),
 T(1, 8, 'The entry for S_{2} = 2 and X_{2} = 1 is being calculated:'),
 *formula(2, 2, 1, 10),
 *evaluation(2, 1, 1, '4', '4', '0', 12),
 P(1, 16, 'Each entry of the table stands for one decision in one state of the stage.'),
 T(1, 17, 'Move to an entry with the arrow keys and press ENTER, or press i when the'),
 T(1, 18, 'decision is infeasible:  X_{2} = 1 or 2 with no van free, X_{2} = 2 with only'),
 T(1, 19, 'one van free (these entries show ---).'),
 T(1, 21, 'For S_{2} = 2 and X_{2} = 1 the computer shows the formula and asks first for'),
 T(1, 22, 'p_{2}(1).  It offers the value typed last for this decision:  p_{2}(1) = 4 from'),
 T(1, 23, 'the data.  Press ENTER to take it.'),
 T(*FOOTER),
)

# ---- 12: the next state and its f* ----
def transition(n, s, x, p, nxt, f, values):
    return [
        T(9, 17, 'S_{%d}' % n), T(31, 17, 'S_{%d}' % (n + 1)),
        T(10, 19, str(s)), T(32, 19, str(nxt)),
        T(16, 18, 'X_{%d} = %d' % (n, x)), T(15, 20, 'p_{%d}(%d) = %s' % (n, x, p)),
        T(36, 19, 'f_{%d}^{*}(%d) = %s' % (n + 1, nxt, f)),
        *next_values(n + 1, values, 17),
    ]
screen(
 *table_row(6, 2, ['6', '8', '0'], '8', '1'),
 *evaluation(2, 1, 1, '4', '4', '8', 12),
 P(1, 16, 'Then it asks for the best value at the new state S_{3} = S_{2} - X_{2} = 2 - 1 = 1:'),
 *transition(2, 2, 1, '4', 1, '4', ['0', '4', '6']),
 T(1, 22, 'It offers 4, typed last for S_{3} = 1 and right in the stage 3 table, and the'),
 T(1, 23, 'entry and its row already show f_{2}(2,1) = 4 + 4 = 8.  ENTER takes it.'),
 T(*FOOTER),
)

# ---- 13: stage 2 finished ----
screen(
 *table_row(4, 0, ['0', '---', '---'], '0', '0'),
 *table_row(5, 1, ['4', '4', '---'], '4', '0,1'),
 *table_row(6, 2, ['6', '8', '8'], '8', '1,2'),
 T(1, 8, 'The table of stage 2 is complete.  When every entry has been calculated (or'),
 T(1, 9, 'marked infeasible with i), press TAB to go on to stage 1; ESC goes back.'),
 T(1, 11, 'Notice the ties:  with S_{2} = 1, X_{2} = 0 and X_{2} = 1 both give 4, and with'),
 T(1, 12, 'S_{2} = 2, X_{2} = 1 and X_{2} = 2 both give 8.  The computer lists every optimal'),
 T(1, 13, 'decision of a row, up to three, separated by commas.'),
 T(1, 16, 'Each f_{2}^{*}(S_{2}) is the largest feasible entry of its row, and X_{2}^{*} lists'),
 T(1, 17, 'the decisions where it is reached.  The entries with --- never count.'),
 T(*FOOTER),
)

# ---- 14: ranges of stage 1 ----
screen(
 T(1, 1, 'Stage n = 1'),
 T(1, 3, 'Specify the range of feasible states:  From 2  to 2 .'),
 T(1, 5, 'Specify the range of values of X_{1} that are feasible for at least one feasible'),
 T(1, 6, 'state:  From 0  to 2 .'),
 T(1, 20, 'At stage 1 both vans are still free:  the only state is S_{1} = 2.'),
 T(1, 21, 'So district 1 can receive'), T(30, 21, '0'), T(34, 21, 'X_{1}'), T(39, 21, '2 vans.  The table of stage 1'),
 T(1, 22, 'therefore has the single row S_{1} = 2 and the three decisions'), T(67, 22, '0'),
 T(71, 22, 'X_{1}'), T(76, 22, '2.'),
 T(*FOOTER),
)

# ---- 15: the f table of stage 1 ----
screen(
 *table_header(1),
 *table_row(4, 2, ['8', '0', '0'], '8', '0'),
 *next_values(2, ['0', '4', '8'], 2),
 T(1, 8, 'The entry for S_{1} = 2 and X_{1} = 1 is being calculated:'),
 *formula(1, 2, 1, 10),
 *evaluation(1, 1, 1, '5', '0', '0', 12),
 P(1, 16, 'Stage 1 is filled in the same way, with the best values of stage 2 at the right.'),
 T(1, 17, 'Its first entry, X_{1} = 0, gives 0 + 8 = 8.  For X_{1} = 1 the contribution'),
 T(1, 18, 'of one van in district 1 is typed:  p_{1}(1) = 5, then ENTER.'),
 T(*FOOTER),
)

# ---- 16: its f* ----
screen(
 *table_row(4, 2, ['8', '5', '0'], '8', '0'),
 *evaluation(1, 1, 1, '5', '0', '5', 12),
 P(1, 16, 'The new state is S_{2} = S_{1} - X_{1} = 2 - 1 = 1.  Nothing was typed for it yet:'),
 *transition(1, 2, 1, '5', 1, '4', ['0', '4', '8']),
 T(1, 22, 'Type 4 and press ENTER:  f_{1}(2,1) = 5 + 4 = 9.'),
 T(1, 23, 'The last entry, X_{1} = 2, gives p_{1}(2) + f_{2}^{*}(0) = 7 + 0 = 7.'),
 T(*FOOTER),
)

# ---- 17: stage 1 finished ----
screen(
 *table_row(4, 2, ['8', '9', '7'], '9', '1'),
 T(1, 8, 'The table of stage 1 is complete:  f_{1}^{*}(2) = 9 with X_{1}^{*} = 1.  The most'),
 T(1, 9, 'new readers the two vans can bring are 9 hundred.'),
 T(1, 11, 'Pressing TAB after the last table leads to a summary of all the stages,'),
 T(1, 12, 'where the optimal solutions are read off and recorded.'),
 T(*FOOTER),
)

# ---- 18: the summary and the solutions ----
def summary(b, n, rows):
    items = [T(b, 2, 'S_{%d} f_{%d}^{*}(S_{%d}) X_{%d}^{*}' % (n, n, n, n))]
    for k, (s, f, d) in enumerate(rows):
        items += [T(b, 4 + k, s), T(b + 4, 4 + k, f), T(b + 11, 4 + k, d)]
    return items
screen(
 *summary(1, 1, [('2', '9', '1')]),
 *summary(26, 2, [('0', '0', '0'), ('1', '4', '0,1'), ('2', '8', '1,2')]),
 *summary(51, 3, [('0', '0', '0'), ('1', '4', '1'), ('2', '6', '2')]),
 T(1, 9, 'Optimal Sol.'), T(15, 9, 'X_{1}^{*}'), T(23, 9, 'X_{2}^{*}'), T(31, 9, 'X_{3}^{*}'),
 T(6, 10, '1'), T(16, 10, '1'), T(24, 10, '0'), T(32, 10, '1'),
 T(6, 11, '2'), T(16, 11, '1'), T(24, 11, '1'), T(32, 11, '0'),
 T(40, 9, 'Both solutions bring 9 hundred'),
 T(40, 10, 'new readers.'),
 T(1, 15, 'The solutions are read off from stage 1 forward:'),
 T(4, 16, 'S_{1} = 2  gives  X_{1} = 1,  so  S_{2} = 1,  which gives  X_{2} = 0 or 1;'),
 T(4, 17, 'X_{2} = 0  leaves  S_{3} = 1  and  X_{3} = 1;   X_{2} = 1  leaves  S_{3} = 0  and  X_{3} = 0.'),
 T(1, 18, 'Both give one van to district 1 and the other to district 2 or district 3.'),
 T(1, 20, 'Type each solution, one X_{n} per stage.  After each one the computer asks'),
 T(1, 21, 'whether there is another;  answer N after the last.  Print your work with'),
 T(1, 22, 'F1 (File, Print).'),
 T(1, 25, 'This is the end of the demonstration.  Press ENTER to return.'),
)

PREPARE = {3: [(23, 23)], 6: [(16, 25)], 8: [(16, 25)], 11: [(17, 25)], 15: [(17, 25)],
           12: [(8, 14), (16, 25)], 16: [(8, 14), (16, 25)]}
LEQ = {10: [(29, 20), (34, 20), (57, 23), (62, 23)], 14: [(32, 21), (37, 21), (69, 22), (74, 22)]}
# Rule columns the texts must leave alone: (screen, column, first row, last row).
# Rules an earlier screen left that later texts must not cross: (column, rows).
TABLE2 = [(5, 1, 6), (25, 1, 6), (34, 1, 6), (71, 2, 6)]
TABLE1 = [(5, 1, 4), (25, 1, 4), (34, 1, 4), (71, 2, 6)]
# On the screens that draw the next-stage values, their own heading crosses
# the rule of column 71 in row 2.
RULES = {11: TABLE2[:3] + [(71, 3, 6)], 12: TABLE2, 13: TABLE2, 15: TABLE1[:3] + [(71, 3, 6)], 16: TABLE1, 17: TABLE1}

KEPT_ROWS = {11: [16], 15: [16], 3: [22]}

def emit():
    lines = []
    problems = []
    grid = [[' '] * 81 for _ in range(26)]
    for number, items in enumerate(screens, 1):
        plain, under, index = [], [], []
        owner = {}
        covered = set()
        def put(c, r, text, who, erase_above=False):
            for k, ch in enumerate(text):
                col = c + k
                if col > 80:
                    problems.append('screen %d: text beyond column 80 at row %d' % (number, r)); break
                covered.add((r, col))
                if grid[r][col] != ' ' and (r, col) in owner and owner[(r, col)] != who:
                    problems.append('screen %d: overlap at (%d,%d) %r' % (number, col, r, text))
                grid[r][col] = ch
                if ch != ' ': owner[(r, col)] = who
                if erase_above and r > 1:
                    if grid[r - 1][col] != ' ' and (r - 1, col) in owner:
                        problems.append('screen %d: superscript at (%d,%d) erases %r above' % (number, col, r, grid[r-1][col]))
                    grid[r - 1][col] = ' '
        order = [i for i, it in enumerate(items) if it[0] != 'u'] + [i for i, it in enumerate(items) if it[0] == 'u']
        for idx in order:
            kind, c, r, markup = items[idx]
            text, marks = parse(markup)
            if len(text) > 80:
                problems.append('screen %d: line too long %r' % (number, text))
            (under if kind == 'u' else plain).append((c + (100 if kind == 'b' else 0), r, text))
            put(c, r, text, idx)
        for idx, (kind, c, r, markup) in enumerate(items):
            text, marks = parse(markup)
            for off, mk, t in marks:
                index.append((c + off + (200 if mk == 'sub' else 100), r, t))
                put(c + off, r, t, ('i', idx), erase_above=(mk == 'sup'))
        # A raised index is drawn 3 pixels above its row: on the first row that
        # the next screen clears, its top would stay behind in the kept row above.
        cleared = set()
        for r1, r2 in PREPARE.get(number, []):
            cleared.update(range(r1, r2 + 1))
        for idx, (kind, c, r, markup) in enumerate(items):
            if r in cleared and r - 1 >= 1 and r - 1 not in cleared and any(mk == 'sup' for _, mk, _ in parse(markup)[1]):
                problems.append('screen %d: raised index on row %d leaves a mark on the next screen' % (number, r))
        for r in KEPT_ROWS.get(number, []):
            if any(it[2] == r and parse(it[3])[1] for it in items):
                problems.append('screen %d: row %d is written over later but has an index' % (number, r))
        for (c, r) in LEQ.get(number, []):
            if grid[r][c] != ' ':
                problems.append('screen %d: <= sign at (%d,%d) covers %r' % (number, c, r, grid[r][c]))
            grid[r][c] = '<'
        for (c, r1, r2) in RULES.get(number, []):
            for r in range(r1, r2 + 1):
                if (r, c) in covered:
                    problems.append('screen %d: text over the rule at column %d row %d' % (number, c, r))
        lines.append(str(len(plain)))
        for c, r, t in plain: lines += ['%d %d' % (c, r), t]
        lines.append(str(len(under)))
        for c, r, t in under: lines += ['%d %d' % (c, r), t]
        lines.append(str(len(index)))
        for c, r, t in index: lines += ['%d %d' % (c, r), t]
        print('=' * 30, 'screen', number)
        for r in range(1, 26):
            print('%2d|%s|' % (r, ''.join(grid[r][1:81])))
        # what stays for the next screen
        if number in PREPARE:
            for r1, r2 in PREPARE[number]:
                for r in range(r1, r2 + 1): grid[r] = [' '] * 81
        else:
            grid = [[' '] * 81 for _ in range(26)]
    for p in problems: print('PROBLEM', p, file=sys.stderr)
    if problems: sys.exit(1)
    return lines

lines = emit()
open(sys.argv[1], 'w').write('\r\n'.join(lines) + '\r\n')
