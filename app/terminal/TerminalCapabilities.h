#pragma once
// What the terminal on standard output can show: how wide it is and whether it takes colour.

namespace overmatch {

// The terminal's width in columns, as the terminal says it, else $COLUMNS, else 80.
int TerminalColumns();
// Colour, when standard output is a terminal that is not `dumb` and NO_COLOR is unset or empty.
bool TerminalTakesColour();

}  // namespace overmatch
