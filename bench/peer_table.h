// The script-level table: what a script does with dates, timed through
// `tivok9 --time` beside the same statements in PHP and CPython.
#pragma once

namespace bench {

// Runs every side that is installed, interleaved, and prints the table; a
// peer that is missing is named as skipped.
void print_peer_table();

}  // namespace bench
