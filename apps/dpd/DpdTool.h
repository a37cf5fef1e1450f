#pragma once
// The `dpd` command-line tool: reads and writes mesh data files.
//
//   dpd read FILE         prints "H W", then one line per row, bottom row
//                         (row 0) first, each cell two lower-case hex
//                         digits, cells separated by single spaces; exit 0.
//                         A rejected file: "REJECTED: <reason>" on stderr,
//                         exit 2.
//   dpd write FILE H W    reads H rows in the same format from standard
//                         input and writes the file; bad text is an error
//                         naming the line, exit 2, and no file is written.
//
// Kept apart from main() so tests run it in process.

#include <iosfwd>
#include <string>
#include <vector>

namespace dpdtool {

int RunDpd(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace dpdtool
