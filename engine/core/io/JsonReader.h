#pragma once
// Reads JSON text from outside (scene, prefab and asset files, input scripts,
// SDK answers) into a document, with the limits such input needs before any
// code walks it:
// - nesting deeper than kMaxDepth arrays and objects is refused while the text
//   is read, before the deep part is built: readers, copies and comparisons of
//   documents recurse, and hostile text must not reach the end of the stack;
// - a number too large for a double ("1e999") is refused with its JSON path
//   instead of escaping as a parser exception.
// Every failure is a FileError naming the file: "<name>: not valid JSON: ..."
// with the parser's line and column, or "<name>: <json path>: <what>".

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class JsonReader {
public:
    // Arrays and objects inside each other; the project's own files stay far below.
    static constexpr int kMaxDepth = 128;

    static nlohmann::json Parse(std::string_view text, const std::string& displayName);
    // Throws FileError "<name>: cannot be read" for a missing or unreadable file.
    static nlohmann::json ReadFile(const std::filesystem::path& file, const std::string& displayName);
};

}  // namespace engine
