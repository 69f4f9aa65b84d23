/*
 * Parses JSON text into a shared document and hands out views of its values, each carrying the
 * file, place and field path that its errors name. Open reads a file and passes the text to Parse,
 * which checks the size, screens the raw text and only then runs the parser. Views step deeper by
 * member or element, extending the field path as they go. The static To functions convert a value
 * without knowing where it stands, and Convert adds the location to their errors.
 */
#include "engine/content/ContentJson.h"

#include "engine/core/ContentLimits.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <stdexcept>

namespace engine {
namespace {

using nlohmann::json;

// Gives -1 for anything but a hex digit, which ToColor tests for on both digits of a pair.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One pass over the text before it is parsed, in time linear in its length: a NUL byte (which the
// parser would take for the end of the text), values nested too deeply and too many objects are
// refused here, so the parser itself needs no per-value callback.
void Screen(std::string_view text, const std::string& name, int maxDepth) {
    std::size_t objects = 0;
    int depth = 0;
    // Brackets inside strings must not count. After a backslash the next character is skipped, so
    // in "a\"{" the escaped quote does not end the string and the brace stays text.
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0') throw ContentError(fmt::format("{}: a NUL byte at offset {}", name, i));
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '{':
                if (++objects > limits::kMaxObjects)
                    throw ContentError(fmt::format("{}: more than {} objects", name, limits::kMaxObjects));
                [[fallthrough]];
            case '[':
                // Objects and arrays share one depth count: with maxDepth 2, [[1]] passes and
                // [[[1]]] throws at its third bracket.
                if (++depth > maxDepth) throw ContentError(fmt::format("{}: values nested too deeply", name));
                break;
            case '}':
            // Stray closers may take the depth below zero; the parser then refuses the text at the
            // first of them.
            case ']': --depth; break;
            default: break;
        }
    }
}

}  // namespace

ContentJson ContentJson::Open(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(fmt::format("{}: cannot be read", file.string()));
    // Read at most one byte past the cap, so a huge (or endless) file is refused at once.
    std::string text;
    char chunk[1 << 16];
    // The size is tested between chunks of 65536 bytes, so the text may pass the cap by up to one
    // chunk before the loop ends.
    while (in && text.size() <= limits::kMaxFileBytes) {
        in.read(chunk, sizeof chunk);
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    // A short last read sets the fail and eof bits, which is the normal end; only bad() means that
    // reading itself broke.
    if (in.bad()) throw ContentError(fmt::format("{}: cannot be read", file.string()));
    if (text.size() > limits::kMaxFileBytes)
        throw ContentError(fmt::format("{}: larger than a content file may be ({} bytes)", file.string(),
                                       limits::kMaxFileBytes));
    return Parse(text, file.string());
}

ContentJson ContentJson::Parse(std::string_view text, std::string fileName) {
    auto source = std::make_shared<Source>();
    source->file = std::move(fileName);
    // The parameter has been moved from, so the errors below take the name from the source.
    const std::string& name = source->file;
    if (text.size() > limits::kMaxFileBytes)
        throw ContentError(fmt::format("{}: larger than a content file may be ({} bytes)", name, limits::kMaxFileBytes));
    Screen(text, name, kMaxDepth);
    try {
        source->root = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        throw ContentError(fmt::format("{}: malformed JSON: {}", name, e.what()));
    }
    // Taken before the call, because source is moved from there and the order in which arguments
    // are evaluated is not fixed.
    const json* value = &source->root;
    return ContentJson(std::move(source), value, "", "");
}

// Always throws, leaving out an empty place or field: "a.json: enemy: field 'body.mass': missing"
// when both are given.
void ContentJson::FailAt(std::string_view file, std::string_view place, std::string_view field,
                         std::string_view problem) {
    std::string where(file);
    if (!place.empty()) where += fmt::format(": {}", place);
    if (field.empty()) throw ContentError(fmt::format("{}: {}", where, problem));
    throw ContentError(fmt::format("{}: field '{}': {}", where, field, problem));
}

void ContentJson::Fail(std::string_view problem) const { FailAt(file(), place_, field_, problem); }

std::string ContentJson::Where() const {
    return place_.empty() ? file() : fmt::format("{}: {}", file(), place_);
}

// Same value under a new place, with the field path emptied so that later paths start from here.
ContentJson ContentJson::Within(std::string place) const { return ContentJson(source_, value_, std::move(place), ""); }

void ContentJson::Expect(bool ok, std::string_view kind) const {
    if (!ok) Fail(fmt::format("expected {}, got {}", kind, value_->type_name()));
}

// Under field "parts[2]" the name "mass" gives "parts[2].mass"; at the root it is just "mass".
std::string ContentJson::Path(std::string_view name) const {
    return field_.empty() ? std::string(name) : fmt::format("{}.{}", field_, name);
}

ContentJson ContentJson::operator[](std::string_view name) const {
    if (auto member = Optional(name)) return *member;
    FailAt(file(), place_, Path(name), "missing");
}

// Empty only when the key is absent: a member set to null still comes back as a view, and a value
// that is not an object throws.
std::optional<ContentJson> ContentJson::Optional(std::string_view name) const {
    Expect(value_->is_object(), "an object");
    auto found = value_->find(name);
    if (found == value_->end()) return std::nullopt;
    return ContentJson(source_, &*found, place_, Path(name));
}

// Does not throw when the member is missing or the value is no object: the view then keeps the
// enclosing value but carries the member's path, so errors still name that field.
ContentJson ContentJson::Member(std::string_view name) const {
    const json* value = value_;
    if (value_->is_object())
        if (auto found = value_->find(name); found != value_->end()) value = &*found;
    return ContentJson(source_, value, place_, Path(name));
}

// Catches misspelt optional fields, which Optional would pass over as absent.
void ContentJson::AllowOnly(std::initializer_list<std::string_view> names) const {
    Expect(value_->is_object(), "an object");
    for (const auto& [key, value] : value_->items()) {
        bool known = false;
        for (std::string_view name : names) known = known || key == name;
        if (!known) FailAt(file(), place_, Path(key), "no such field");
    }
}

std::vector<std::pair<std::string, ContentJson>> ContentJson::Members() const {
    Expect(value_->is_object(), "an object");
    std::vector<std::pair<std::string, ContentJson>> out;
    out.reserve(value_->size());
    // Comes in nlohmann::json's sorted key order, not in the order of the file.
    for (auto it = value_->begin(); it != value_->end(); ++it)
        out.emplace_back(it.key(), ContentJson(source_, &*it, place_, Path(it.key())));
    return out;
}

std::size_t ContentJson::ArraySize() const {
    Expect(value_->is_array(), "an array");
    return value_->size();
}

ContentJson ContentJson::Element(std::size_t index) const {
    Expect(value_->is_array(), "an array");
    // Checked here because indexing a const json array past its end is undefined.
    if (index >= value_->size()) Fail(fmt::format("no element {}", index));
    return ContentJson(source_, &(*value_)[index], place_, fmt::format("{}[{}]", field_, index));
}

template <class Fn>
auto ContentJson::Convert(Fn&& fn) const {
    try {
        return fn(*value_);
    } catch (const std::invalid_argument& e) {
        Fail(e.what());
    }
}

std::int32_t ContentJson::Int() const { return Convert(ToInt); }
float ContentJson::Float() const { return Convert(ToFloat); }
bool ContentJson::Bool() const { return Convert(ToBool); }
std::string ContentJson::String() const { return Convert(ToString); }
glm::vec3 ContentJson::Vec(int minSize, int maxSize) const {
    return Convert([=](const json& j) { return ToVec(j, minSize, maxSize); });
}
engine::Color ContentJson::Rgba() const { return Convert(ToColor); }

std::int32_t ContentJson::ToInt(const json& j) {
    // Unsigned comes first because is_number_integer is true for it as well: read as int64,
    // 18446744073709551615 would become -1 and pass the range test. A number written as 5.0 is a
    // float and is refused.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            throw std::invalid_argument(fmt::format("{} does not fit a 32-bit integer", v));
        return static_cast<std::int32_t>(v);
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            throw std::invalid_argument(fmt::format("{} does not fit a 32-bit integer", v));
        return static_cast<std::int32_t>(v);
    }
    throw std::invalid_argument(fmt::format("expected an integer, got {}", j.type_name()));
}

float ContentJson::ToFloat(const json& j) {
    if (!j.is_number()) throw std::invalid_argument(fmt::format("expected a number, got {}", j.type_name()));
    const double d = j.get<double>();
    // Tested as a double, before narrowing: 1e39 is finite here but beyond what a float holds.
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
        throw std::invalid_argument("number out of range");
    return static_cast<float>(d);
}

bool ContentJson::ToBool(const json& j) {
    if (!j.is_boolean()) throw std::invalid_argument(fmt::format("expected true or false, got {}", j.type_name()));
    return j.get<bool>();
}

std::string ContentJson::ToString(const json& j) {
    if (!j.is_string()) throw std::invalid_argument(fmt::format("expected a string, got {}", j.type_name()));
    return j.get<std::string>();
}

glm::vec3 ContentJson::ToVec(const json& j, int minSize, int maxSize) {
    // A value that is no array counts as -1, below any sensible minSize. maxSize must not exceed
    // 3, the components of the result.
    const int n = j.is_array() ? static_cast<int>(j.size()) : -1;
    if (n < minSize || n > maxSize) {
        throw std::invalid_argument(minSize == maxSize
                                        ? fmt::format("expected an array of {} numbers", minSize)
                                        : fmt::format("expected an array of {} to {} numbers", minSize, maxSize));
    }
    // Components the array leaves out stay 0, so [1, 2] gives (1, 2, 0) where two numbers are
    // allowed.
    glm::vec3 v(0.0f);
    for (int i = 0; i < n; ++i) v[i] = ToFloat(j[static_cast<std::size_t>(i)]);
    return v;
}

engine::Color ContentJson::ToColor(const json& j) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {1, 1, 1, 1};
            bool ok = true;
            // "#FF8000" gives the pairs 255, 128 and 0, so about (1, 0.502, 0), and alpha keeps
            // its 1. The length test above ensures that every pair is complete.
            for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
                const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
                ok = ok && hi >= 0 && lo >= 0;
                // A bad digit leaves a meaningless number here, but ok is then false and the whole
                // colour is dropped.
                c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) return {c[0], c[1], c[2], c[3]};
        }
        throw std::invalid_argument("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    const int n = j.is_array() ? static_cast<int>(j.size()) : -1;
    if (n != 3 && n != 4) throw std::invalid_argument("expected a colour [r, g, b] or [r, g, b, a]");
    engine::Color c;
    // Array components are taken as they are, with no clamping to 0..1.
    c.r = ToFloat(j[0]);
    c.g = ToFloat(j[1]);
    c.b = ToFloat(j[2]);
    c.a = n == 4 ? ToFloat(j[3]) : 1.0f;
    return c;
}

}  // namespace engine
