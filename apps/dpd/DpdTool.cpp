/*
 * Converts .dpd files to lines of hex text and back. RunDpd parses the arguments and hands over to
 * Read or Write, which hold the cells in a ByteGrid and leave the file format to DpdFormat. Write
 * fills its grid row by row through ParseRow and touches the file last, once the whole input has
 * been accepted.
 */
#include "apps/dpd/DpdTool.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>

#include <CLI/CLI.hpp>

#include "src/meshkit/common/DpdFormat.h"

namespace dpdtool {

namespace {

constexpr int kFailed = 2;
constexpr char kHex[] = "0123456789abcdef";

// Gives 0 to 15 for a hex digit in either case and -1 for any other character, which ParseRow
// turns into an error.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int Read(const std::string& file, std::ostream& out, std::ostream& err) {
    Voxquill::ByteGrid g;
    // The whole file is read before anything is printed, so a rejected one leaves `out` untouched.
    try {
        g = Voxquill::DpdFormat::Read(file);
    } catch (const Voxquill::DpdError& e) {
        err << "REJECTED: " << e.what() << "\n";
        return kFailed;
    }
    out << g.rows << " " << g.columns << "\n";
    std::string line;
    for (int r = 0; r < g.rows; ++r) {
        line.clear();
        for (int c = 0; c < g.columns; ++c) {
            if (c) line += ' ';
            line += kHex[g.at(r, c) >> 4];
            line += kHex[g.at(r, c) & 15];
        }
        out << line << "\n";
    }
    return 0;
}

// One row of `w` cells; an error text naming the line otherwise.
std::string ParseRow(const std::string& text, int lineNumber, int w, Voxquill::ByteGrid& g, int row) {
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    size_t at = 0;
    for (int c = 0; c < w; ++c) {
        // Every cell but the first needs exactly one space before it. With w = 3, "0a ff" leaves
        // at = 5 after two cells, which is the end of the text, so the error says 3 cells
        // expected, 2 found.
        if (c) {
            if (at >= text.size())
                return where + "expected " + std::to_string(w) + " cells, found " + std::to_string(c);
            if (text[at] != ' ' || (at + 1 < text.size() && text[at + 1] == ' '))
                return where + "expected a single space before cell " + std::to_string(c + 1);
            ++at;
        }
        if (at + 2 > text.size()) return where + "expected " + std::to_string(w) + " cells, found " + std::to_string(c);
        const int hi = HexDigit(text[at]), lo = HexDigit(text[at + 1]);
        if (hi < 0 || lo < 0)
            return where + "cell " + std::to_string(c + 1) + " is not two hex digits: \"" + text.substr(at, 2) + "\"";
        g.at(row, c) = static_cast<uint8_t>(hi * 16 + lo);
        at += 2;
    }
    if (at != text.size())
        return where + "unexpected text after " + std::to_string(w) + " cells: \"" + text.substr(at) + "\"";
    return {};
}

int Write(const std::string& file, int h, int w, std::istream& in, std::ostream& err) {
    // Checked before the grid is sized. Zero is allowed: with H = 0 no row is read, with W = 0
    // each row must be an empty line.
    if (h < 0 || w < 0) {
        err << "dpd: H and W must not be negative\n";
        return kFailed;
    }
    Voxquill::ByteGrid g(h, w);
    std::string text;
    int lineNumber = 0;
    for (int r = 0; r < h; ++r) {
        ++lineNumber;
        if (!std::getline(in, text)) {
            err << "dpd: line " << lineNumber << ": missing row " << r << " of " << h << "\n";
            return kFailed;
        }
        // getline keeps the carriage return of a CRLF line, which ParseRow would report as text
        // after the last cell.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (const std::string e = ParseRow(text, lineNumber, w, g, r); !e.empty()) {
            err << "dpd: " << e << "\n";
            return kFailed;
        }
    }
    while (std::getline(in, text)) {
        ++lineNumber;
        // Blank lines after the last row are accepted.
        if (text.find_first_not_of(" \t\r") != std::string::npos) {
            err << "dpd: line " << lineNumber << ": more rows than H = " << h << "\n";
            return kFailed;
        }
    }
    try {
        Voxquill::DpdFormat::Write(file, g);
    } catch (const Voxquill::DpdError& e) {
        err << "dpd: " << e.what() << "\n";
        return kFailed;
    }
    return 0;
}

}  // namespace

int RunDpd(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    CLI::App app{"dpd: read and write mesh data files (.dpd)"};
    // Exactly one subcommand is required, so if `read` was not parsed below, `write` was.
    app.require_subcommand(1);
    std::string file;
    int h = 0, w = 0;
    CLI::App* read = app.add_subcommand("read", "Print a file's grid, bottom row first");
    read->add_option("FILE", file, "The .dpd file")->required();
    CLI::App* write = app.add_subcommand("write", "Write a file from H rows of hex cells on standard input");
    write->add_option("FILE", file, "The .dpd file")->required();
    write->add_option("H", h, "Rows")->required();
    write->add_option("W", w, "Pixels per row")->required();

    // CLI11 expects a vector of arguments in reverse order.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so it is caught first; otherwise asking for help
        // would exit with kFailed.
        out << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "dpd: " << e.what() << "\n" << app.help();
        return kFailed;
    }
    if (read->parsed()) return Read(file, out, err);
    return Write(file, h, w, in, err);
}

}  // namespace dpdtool
