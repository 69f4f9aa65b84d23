/*
 * Turns configuration text into a flat map of values and back again. Load screens a file by kind
 * and size and hands its text to Parse, which drives a streaming reader that fills the result as
 * tokens arrive. The reader tracks the nesting depth and the current top-level key: values
 * directly inside the root object are stored, deeper ones are passed over, and a wrong root stops
 * the parse. Serialize writes such a map out as an object again.
 */
#include "engine/standins/RemoteConfigFile.h"

#include "engine/core/FileKind.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

using json = nlohmann::json;

// Reads the top-level object without building a tree, so nesting depth costs nothing and
// unsupported entries are skipped rather than refusing the file.
class FlatReader final : public nlohmann::json_sax<json> {
public:
    FlatReader(std::string_view source, RemoteConfigFile::Parsed& out) : source_(source), out_(out) {}

    bool null() override {
        if (depth_ == 1) Note("is null");
        return Scalar();
    }
    bool boolean(bool v) override { return Put(v); }
    // Numbers are all kept as double, so an integer beyond 2^53 may be rounded: 9007199254740993
    // becomes 9007199254740992.
    bool number_integer(number_integer_t v) override { return Put(static_cast<double>(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Put(static_cast<double>(v)); }
    bool number_float(number_float_t v, const string_t&) override { return Put(static_cast<double>(v)); }
    bool string(string_t& v) override { return Put(std::move(v)); }
    bool binary(binary_t&) override { return Scalar(); }
    bool start_object(std::size_t) override { return Open(); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override {
        if (depth_ == 0) return Refuse("the file is an array, not an object of key -> value");
        return Open();
    }
    bool end_array() override { return Close(); }
    bool key(string_t& k) override {
        // Keys inside nested values are ignored, so key_ still names the top-level entry.
        if (depth_ == 1) key_ = std::move(k);
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        if (out_.error.empty()) out_.error = fmt::format("{}: not valid JSON at byte {} ({})", source_, position, Short(e.what()));
        return false;
    }

    bool sawObject() const { return sawObject_; }

private:
    static std::string Short(std::string_view what) {
        // The library's messages start with "[json.exception.parse_error.101] parse error at ...: ".
        if (auto p = what.find("] "); p != std::string_view::npos) what.remove_prefix(p + 2);
        if (auto p = what.rfind(": "); p != std::string_view::npos) what.remove_prefix(p + 2);
        return std::string(what.substr(0, 120));
    }
    bool Open() {
        if (depth_ == 0) sawObject_ = true;
        // Tested before the depth goes up: in {"a":{"b":1}} the inner brace arrives at depth 1 and
        // notes a, then the 1 arrives at depth 2 and is not stored.
        if (depth_ == 1) Note("is not a number, boolean or text");
        ++depth_;
        return true;
    }
    bool Close() {
        --depth_;
        return true;
    }
    bool Scalar() {
        if (depth_ == 0) return Refuse("the file holds a single value, not an object of key -> value");
        return true;
    }
    template <class V>
    bool Put(V&& v) {
        if (!Scalar()) return false;
        // A repeated key overwrites: {"a":1,"a":2} gives 2.
        if (depth_ == 1) out_.values[key_] = RemoteValue::Data(std::forward<V>(v));
        return true;
    }
    void Note(std::string_view what) {
        // An earlier duplicate has to go too: {"a":1,"a":null} ends with no a at all, not with 1.
        out_.values.erase(key_);
        out_.notes.push_back(fmt::format("{}: the value of \"{}\" {}; left out", source_, key_, what));
    }
    bool Refuse(std::string_view why) {
        out_.error = fmt::format("{}: {}", source_, why);
        // False makes the parser stop at once, so no later token can change the result.
        return false;
    }

    std::string_view source_;
    RemoteConfigFile::Parsed& out_;
    int depth_ = 0;
    bool sawObject_ = false;
    std::string key_;
};

}  // namespace

RemoteConfigFile::Parsed RemoteConfigFile::Parse(std::string_view text, std::string_view source) {
    Parsed out;
    if (text.size() > kMaxBytes) {
        out.error = fmt::format("{}: {} bytes is over the limit of {} bytes", source, text.size(), kMaxBytes);
        return out;
    }
    FlatReader reader(source, out);
    // The two flags demand that the text ends after the object and refuse comments, so {"a":1} x
    // fails.
    const bool parsed = json::sax_parse(text.begin(), text.end(), &reader, json::input_format_t::json, true, false);
    if (!parsed || !reader.sawObject()) {
        if (out.error.empty()) out.error = fmt::format("{}: not an object of key -> value", source);
        // Entries are stored while parsing, so {"a":1, has already left a behind when the error
        // comes; a refused text must yield none.
        out.values.clear();
        out.notes.clear();
        return out;
    }
    // Keys are shown in messages; invalid UTF-8 in them is refused by the parser already.
    out.ok = true;
    return out;
}

RemoteConfigFile::Parsed RemoteConfigFile::Load(const std::filesystem::path& file) {
    Parsed out;
    std::error_code ec;
    // Nothing but a regular file is opened: a FIFO would wait for a writer forever.
    if (auto kind = NotARegularFile(file)) {
        out.error = fmt::format("{}: it is {}, not a regular file", file.string(), *kind);
        return out;
    }
    // With an error_code a failed query reads as false instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) {
        out.error = fmt::format("{}: no such file", file.string());
        return out;
    }
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        out.error = fmt::format("{}: cannot read ({})", file.string(), ec.message());
        return out;
    }
    // Checked before reading, so an oversized file is not pulled into memory; Parse measures again
    // what was really read.
    if (size > kMaxBytes) {
        out.error = fmt::format("{}: {} bytes is over the limit of {} bytes", file.string(), size, kMaxBytes);
        return out;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        out.error = fmt::format("{}: cannot read", file.string());
        return out;
    }
    std::ostringstream text;
    // An empty file gives empty text, which Parse refuses as invalid JSON.
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

std::string RemoteConfigFile::Serialize(const Values& values) {
    json out = json::object();
    for (const auto& entry : values) {
        const std::string& key = entry.first;  // not a structured binding: lambdas capture it
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // A NaN or infinity would be dumped as null, which Parse drops with a note, so it
                // is omitted here.
                if constexpr (std::is_same_v<V, double>) {
                    if (std::isfinite(v)) out[key] = v;
                } else if constexpr (!std::is_same_v<V, std::monostate>) {
                    out[key] = v;
                }
            },
            entry.second);
    }
    // Invalid UTF-8 in a text is replaced with U+FFFD; the default handler would throw.
    return out.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace engine
