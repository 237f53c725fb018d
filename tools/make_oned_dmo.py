# Writes data/ONED.DMO (the one-dimensional search demonstration): the
# function, its derivative, Max, the bounds and the number of screens, then
# for each screen the number of iterations its table shows and its text
# layer. The program draws the rows of f, df/dX and the bounds (rows 2 to 6)
# and the table (rows 8 to 10 + iterations); this checks that no text runs
# into them, past column 80 or into row 25 but for the key line, and prints
# a preview of the texts.
# Usage: python3 tools/make_oned_dmo.py data/ONED.DMO > preview.txt
import re, sys

# Max f(X) = 48X - 3X^2 - X^4 on [0, 4]; df/dX = 48 - 6X - 4X^3.
F = [(48, 1), (-3, 2), (-1, 4)]
DF = [(48, 0), (-6, 1), (-4, 3)]
LOWER, UPPER = 0, 4
KEYS = 'Press ENTER to continue, or ESC to leave the demonstration.'

def parse(markup):
    """'X^{2}' -> ('X ', [(1, 'sup', '2')])"""
    out, marks, i = '', [], 0
    while i < len(markup):
        m = re.match(r'([_^])\{([^}]*)\}', markup[i:])
        if m:
            marks.append((len(out), 'sub' if m.group(1) == '_' else 'sup', m.group(2)))
            out += ' ' * len(m.group(2))
            i += m.end()
        else:
            out += markup[i]
            i += 1
    return out, marks

screens = []
def screen(steps, first_row, *lines, keys=KEYS):
    """Lines from first_row down; '' leaves a row empty."""
    items = [(1, first_row + k, text) for k, text in enumerate(lines) if text]
    items.append((1, 25, keys))
    screens.append((steps, items))

screen(0, 8,
 'This demonstration finds the X that maximizes a function of one variable',
 'with the one-dimensional search procedure, as you do it with procedure 1,',
 'the Interactive One-Dimensional Search Procedure.  Here',
 '',
 '      f(X) = 48X - 3X^{2} - X^{4},     df/dX = 48 - 6X - 4X^{3}.',
 '',
 'f is concave:  its second derivative -6 - 12X^{2} is negative for every X,',
 'so f has a single peak, and the sign of df/dX says on which side of a point',
 'the peak lies:  df/dX > 0, f still rises, the maximum lies to the right;',
 'df/dX < 0, f already falls, the maximum lies to the left.',
 '',
 'At X = 0, df/dX = 48 > 0, and at X = 4, df/dX = 48 - 24 - 256 = -232 < 0:',
 'the maximum lies between 0 and 4.  You type f and its derivative term by',
 'term, then the lower bound 0 and the upper bound 4 (row 6 above).')

screen(1, 13,
 'Iteration 0 starts from the bounds:  the lower bound X(L) = 0 (the',
 'underlined X) and the upper bound X(U) = 4 (the overlined X).  The new',
 "trial solution X' is their midpoint, (0 + 4)/2 = 2, with",
 "f(X') = 96 - 12 - 16 = 68, and the row below it shows df/dX at X':",
 '48 - 12 - 32 = +4.',
 '',
 "The derivative is positive:  f still rises at X' = 2, so the maximum lies",
 "to the right of 2, and X' = 2 becomes the new lower bound.  To the question",
 "\"Is new X' the new upper or lower bound?\" type L and press ENTER.")

screen(2, 14,
 'Iteration 1 works on [2, 4]:  X\' = 3, f(X\') = 144 - 27 - 81 = 36, and',
 'df/dX = 48 - 18 - 108 = -78 < 0.  f falls at 3, so the maximum lies to its',
 "left:  X' = 3 becomes the new upper bound.  Type U and press ENTER.",
 '',
 'Each iteration halves the interval that holds the maximum:  4 long at',
 'iteration 0, 2 long at iteration 1, 1 long at iteration 2.')

screen(3, 15,
 "Iteration 2 works on [2, 3]:  X' = 2.5, df/dX = 48 - 15 - 62.5 = -29.5 < 0,",
 'so again U:  the maximum lies in [2, 2.5].',
 '',
 'Only the sign of the derivative matters for the choice, not its size:',
 'the procedure never needs a formula for the maximum.')

screen(7, 19,
 'Going on the same way:  at 2.25 and 2.125 the derivative is negative (U),',
 'at 2.0625 positive (L), at 2.09375 negative again (U).  After iteration 6',
 'the maximum lies in [2.0625, 2.09375], an interval 1/32 long.')

screen(10, 21,
 "The table keeps the last nine iterations.  Stopping rule:  X' lies within",
 "(X(U) - X(L))/2 of the maximum; at iteration 9 that is 4/1024 = 0.0039,",
 "so X' = 2.0742 is within 0.004 of it.  Stop when it is as small as you wish.")

screen(0, 8,
 'The maximum is where df/dX = 0:  48 - 6X - 4X^{3} = 0 at X* = 2.0718, with',
 'f(X*) = 68.145.  Each iteration of the search gained one binary digit of X*.',
 '',
 'What you do in the procedure:  type f, df/dX and the bounds, then at each',
 "iteration look at the sign of df/dX at X' and type L or U:",
 "   maximizing, df/dX > 0:  L, X' becomes the new lower bound;",
 "   maximizing, df/dX < 0:  U, X' becomes the new upper bound;",
 '   minimizing:  the other way round.',
 'ESC takes back the last iteration.  Print your work with F1 (File, Print).',
 '',
 'The automatic procedure (item 2) does every iteration at once for an error',
 'tolerance you give.  Try the exercises ONED1 to ONED3 (F1, Open); their',
 'answers and first steps are on the method pages of the help (F5, then M).',
 keys='This is the end of the demonstration.  Press ENTER to return.')

def polynomial(terms):
    out = [str(len(terms)), '1']
    for c, e in terms: out += [str(c), str(e)]
    return out

def emit():
    lines = polynomial(F) + polynomial(DF) + ['MAX', str(LOWER), str(UPPER), str(len(screens))]
    problems = []
    for number, (steps, items) in enumerate(screens, 1):
        busy = set(range(1, 7))  # f, df/dX and the bounds
        if steps: busy |= set(range(8, 11 + min(steps, 9)))
        plain, index = [], []
        print('=' * 30, 'screen', number, '(%d iterations)' % steps)
        shown = {}
        for c, r, markup in items:
            text, marks = parse(markup)
            if c + len(text) - 1 > 80: problems.append('screen %d row %d: past column 80' % (number, r))
            if r in busy: problems.append('screen %d row %d: over the procedure\'s rows' % (number, r))
            if r == 25 and text not in (KEYS, 'This is the end of the demonstration.  Press ENTER to return.'):
                problems.append('screen %d: row 25 is the key line' % number)
            # A raised index erases the cell above it (its top reaches there).
            for off, mk, t in marks:
                above = shown.get(r - 1, '')
                for k in range(len(t)):
                    col = c + off + k
                    if mk == 'sup' and (r - 1 in busy or (col <= len(above) and above[col - 1] != ' ')):
                        problems.append('screen %d row %d: raised index erases the row above' % (number, r))
            plain.append((c, r, text))
            index += [(c + off + (200 if mk == 'sub' else 100), r, t) for off, mk, t in marks]
            shown[r] = text
        for r in range(1, 26):
            print('%2d|%s' % (r, shown.get(r, '(program)' if r in busy else '')))
        lines.append(str(steps))
        lines.append(str(len(plain)))
        for c, r, t in plain: lines += ['%d %d' % (c, r), t]
        lines.append('0')
        lines.append(str(len(index)))
        for c, r, t in index: lines += ['%d %d' % (c, r), t]
    for p in problems: print('PROBLEM', p, file=sys.stderr)
    if problems: sys.exit(1)
    return lines

lines = emit()
open(sys.argv[1], 'w', newline='').write('\r\n'.join(lines) + '\r\n')
