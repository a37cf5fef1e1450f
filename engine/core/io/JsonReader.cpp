/*
 * Feeds the text through the library's event parser into a handler that builds the document step
 * by step, so limits apply while the text is still being read. Each container is stored in its
 * parent as soon as it opens and is then filled through the open_ stack. Failures are thrown as
 * FileError from inside the handler, so a parse that returns has a whole document.
 */
#include "engine/core/io/JsonReader.h"

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/core/FileError.h"

namespace engine {

namespace {

using nlohmann::json;

// Builds the document from the parser's events, keeping the JSON path of the
// value being read so that a refusal can say where it happened.
class LimitedBuilder : public nlohmann::json_sax<json> {
public:
    explicit LimitedBuilder(const std::string& name) : name_(name) {}

    json& result() { return root_; }

    bool null() override { return Put(nullptr); }
    bool boolean(bool v) override { return Put(v); }
    bool number_integer(number_integer_t v) override { return Put(v); }
    bool number_unsigned(number_unsigned_t v) override { return Put(v); }
    bool number_float(number_float_t v, const string_t&) override { return Put(v); }
    bool string(string_t& v) override { return Put(std::move(v)); }
    bool binary(binary_t& v) override { return Put(json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return Open(json::object()); }
    bool start_array(std::size_t) override { return Open(json::array()); }
    bool key(string_t& k) override {
        key_ = std::move(k);
        return true;
    }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    // Throws instead of returning false, so Parse need not look at the result of sax_parse.
    bool parse_error(std::size_t, const std::string& lastToken, const nlohmann::detail::exception& e) override {
        // The lexer reads "1e999" as a number and the parser refuses it as out
        // of range; everything else is malformed text.
        if (dynamic_cast<const nlohmann::detail::out_of_range*>(&e))
            throw FileError(name_ + ": " + SlotPath() + ": the number " + lastToken +
                            " is out of range (numbers must be finite)");
        throw FileError(name_ + ": not valid JSON: " + e.what());
    }

private:
    // The path of the value about to be stored.
    std::string SlotPath() const {
        std::string out;
        for (const auto& p : path_) out += "/" + p;
        // The slot is the pending key or the next index. In {"a": [1, 1e999]} the array holds one
        // element when the number fails, which gives "/a/1".
        if (!open_.empty()) out += "/" + (open_.back()->is_object() ? key_ : std::to_string(open_.back()->size()));
        return out.empty() ? "/" : out;
    }

    // The returned pointer stays valid while its container is open: new elements go only to the
    // innermost container, so a parent array cannot grow and move its children until they are
    // closed. A repeated key replaces the earlier value.
    json* Store(json&& v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        json& parent = *open_.back();
        if (parent.is_object()) return &(parent[key_] = std::move(v));
        parent.push_back(std::move(v));
        return &parent.back();
    }

    bool Put(json&& v) {
        Store(std::move(v));
        return true;
    }

    bool Open(json&& container) {
        if (open_.size() >= static_cast<size_t>(JsonReader::kMaxDepth))
            throw FileError(name_ + ": " + SlotPath() + ": nested deeper than " +
                            std::to_string(JsonReader::kMaxDepth) + " levels of arrays and objects");
        // Must precede Store, which changes the parent's size and so the index, and the push that
        // makes this container the innermost. The root has no entry.
        if (!open_.empty()) path_.push_back(open_.back()->is_object() ? key_ : std::to_string(open_.back()->size()));
        open_.push_back(Store(std::move(container)));
        return true;
    }

    bool Close() {
        open_.pop_back();
        // path_ is one shorter than open_, so after the pop equal sizes mean one entry too many;
        // for the root it is already empty.
        if (!path_.empty() && path_.size() >= open_.size()) path_.pop_back();
        return true;
    }

    const std::string& name_;
    json root_;
    std::vector<json*> open_;        // containers being filled, outermost first
    std::vector<std::string> path_;  // keys and indices of open_[1..] in their parents
    std::string key_;
};

}  // namespace

json JsonReader::Parse(std::string_view text, const std::string& displayName) {
    LimitedBuilder builder(displayName);
    json::sax_parse(text.begin(), text.end(), &builder);
    return std::move(builder.result());
}

json JsonReader::ReadFile(const std::filesystem::path& file, const std::string& displayName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw FileError(displayName + ": cannot be read");
    std::stringstream buffer;
    // An empty file yields empty text, which Parse reports as invalid JSON.
    buffer << in.rdbuf();
    return Parse(buffer.str(), displayName);
}

}  // namespace engine
