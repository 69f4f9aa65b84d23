/*
 * Turns JSON text into ad settings without giving up on bad values: what cannot be used keeps its
 * default and adds a line to problems. Load checks the file and reads it whole, then hands the
 * text to Parse, which checks size, syntax and the outermost type before a Reader walks the keys.
 * Reader writes straight into a result that already holds the defaults, so a setter keeps a
 * default simply by leaving its target alone.
 */
#include "engine/standins/AdSettings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

namespace engine {

namespace {

using json = nlohmann::json;

// The deepest value the format has: root -> appOpen -> tierFill -> one chance.
constexpr int kMaxDepth = 3;
constexpr std::size_t kMaxShown = 40;

std::string Cut(std::string text) {
    if (text.size() > kMaxShown) {
        text.resize(kMaxShown);
        // Never end inside a UTF-8 sequence.
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
        // The loop above removed continuation bytes; this drops the lead byte they belonged to. A
        // multi-byte character that ended exactly at the limit goes too, which costs one character
        // but never leaves half of one.
        if (!text.empty() && (static_cast<unsigned char>(text.back()) & 0x80)) text.pop_back();
        text += "...";
    }
    return text;
}

// A value as it stood in the file, short, for messages.
std::string Describe(const json& v) {
    if (v.is_number_float()) return fmt::format("{}", v.get<double>());
    return Cut(v.dump(-1, ' ', false, json::error_handler_t::replace));
}

// Walks one parsed document and fills the Read passed in. It holds only a view of the source name
// and a reference to the result, so both must outlive it.
class Reader {
public:
    Reader(std::string_view source, AdSettings::Read& out) : source_(source), out_(out) {}

    void Root(const json& doc) {
        for (const auto& [key, value] : doc.items()) {
            if (key == "seed")
                Seed(value);
            else if (key == "interstitial")
                Unit(value, key, out_.settings.interstitial);
            else if (key == "rewarded")
                Unit(value, key, out_.settings.rewarded);
            else if (key == "banner")
                Unit(value, key, out_.settings.banner);
            else if (key == "appOpen")
                AppOpen(value);
            else
                Problem(fmt::format("the key \"{}\" is not an ad setting; left out", Cut(key)));
        }
    }

private:
    // A whole number written without a minus sign arrives as unsigned and is taken as it is. A
    // negative one matches neither branch and is reported.
    void Seed(const json& v) {
        std::uint64_t& seed = out_.settings.seed;
        if (v.is_number_unsigned()) {
            seed = v.get<std::uint64_t>();
            return;
        }
        if (v.is_number_float()) {
            const double d = v.get<double>();
            // Lets whole numbers written as 1e3 or 1000.0 through. The upper bound is 2 to the
            // power 53; beyond it a double can no longer hold every whole number, so the seed
            // could differ from the one written.
            if (std::isfinite(d) && d >= 0.0 && d <= 9007199254740992.0 && std::floor(d) == d) {
                seed = static_cast<std::uint64_t>(d);
                return;
            }
        }
        Problem(fmt::format("seed = {} is not a whole number from 0 to {}; the seed stays {}", Describe(v),
                            std::numeric_limits<std::uint64_t>::max(), seed));
    }

    // Checks each key by itself, so one bad value does not cost the others: {"fill": 2,
    // "loadSeconds": 1} keeps fill at 1 and sets loadSeconds to 1.
    void Unit(const json& v, std::string_view kind, AdUnitSettings& unit) {
        if (!v.is_object()) {
            Problem(fmt::format("{} = {} is not an object of settings; its defaults stay", kind, Describe(v)));
            return;
        }
        for (const auto& [key, value] : v.items()) {
            const std::string path = fmt::format("{}.{}", kind, Cut(key));
            if (key == "fill")
                Number(value, path, 0.0, 1.0, unit.fill);
            else if (key == "loadSeconds")
                Number(value, path, 0.0, AdSettings::kMaxSeconds, unit.loadSeconds);
            else if (key == "showSeconds")
                Number(value, path, 0.0, AdSettings::kMaxSeconds, unit.showSeconds);
            else if (key == "errorCode")
                Integer(value, path, unit.errorCode);
            else
                Problem(fmt::format("{} is not an ad setting; left out", path));
        }
    }

    void AppOpen(const json& v) {
        AppOpenSettings& app = out_.settings.appOpen;
        if (!v.is_object()) {
            Problem(fmt::format("appOpen = {} is not an object of settings; its defaults stay", Describe(v)));
            return;
        }
        for (const auto& [key, value] : v.items()) {
            const std::string path = fmt::format("appOpen.{}", Cut(key));
            if (key == "tierFill") {
                // The length must match before any value is taken. After that each chance stands
                // alone, so [0.5, 2, 0] gives 0.5, 1, 0 and one problem, for tierFill[1].
                if (!value.is_array() || value.size() != app.tierFill.size()) {
                    Problem(fmt::format("{} = {} is not a list of {} chances; [{}] stays", path, Describe(value),
                                        app.tierFill.size(), fmt::join(app.tierFill, ", ")));
                    continue;
                }
                for (std::size_t i = 0; i < app.tierFill.size(); ++i)
                    Number(value[i], fmt::format("{}[{}]", path, i), 0.0, 1.0, app.tierFill[i]);
            } else if (key == "loadSeconds") {
                Number(value, path, 0.0, AdSettings::kMaxSeconds, app.loadSeconds);
            } else if (key == "showSeconds") {
                Number(value, path, 0.0, AdSettings::kMaxSeconds, app.showSeconds);
            } else {
                Problem(fmt::format("{} is not an ad setting; left out", path));
            }
        }
    }

    // Both ends of the range are allowed. The target still holds the default when a problem is
    // written, which is how the message can say what stays.
    void Number(const json& v, std::string_view path, double min, double max, double& target) {
        if (!v.is_number()) {
            Problem(fmt::format("{} = {} is not a number; {} stays", path, Describe(v), target));
            return;
        }
        const double d = v.get<double>();
        if (!std::isfinite(d) || d < min || d > max) {
            Problem(fmt::format("{} = {} is outside {} to {}; {} stays", path, Describe(v), min, max, target));
            return;
        }
        target = d;
    }

    void Integer(const json& v, std::string_view path, int& target) {
        constexpr double lo = std::numeric_limits<int>::min();
        constexpr double hi = std::numeric_limits<int>::max();
        if (v.is_number()) {
            // A double holds every 32-bit int exactly, so the range and whole-number tests lose
            // nothing, and 509.0 is accepted as 509.
            const double d = v.get<double>();
            if (std::isfinite(d) && d >= lo && d <= hi && std::floor(d) == d) {
                target = static_cast<int>(d);
                return;
            }
        }
        Problem(fmt::format("{} = {} is not a whole number from {} to {}; {} stays", path, Describe(v), lo, hi,
                            target));
    }

    void Problem(std::string text) { out_.problems.push_back(fmt::format("ad settings {}: {}", source_, text)); }

    std::string_view source_;
    AdSettings::Read& out_;
};

}  // namespace

AdSettings::Read AdSettings::Parse(std::string_view text, std::string_view source) {
    Read out;
    // Load checks the size as well, before reading; this covers text passed in directly. Exactly
    // kMaxBytes is still accepted.
    if (text.size() > kMaxBytes) {
        out.problems.push_back(fmt::format("ad settings {}: {} bytes is over the limit of {} bytes; the defaults stay",
                                           source, text.size(), kMaxBytes));
        return out;
    }
    json doc;
    try {
        // Values nested deeper than the format goes are dropped while parsing, so no depth costs more.
        doc = json::parse(
            text.begin(), text.end(),
            [](int depth, json::parse_event_t, json&) { return depth <= kMaxDepth + 1; }, true, false);
    } catch (const json::parse_error& e) {
        out.problems.push_back(
            fmt::format("ad settings {}: not valid JSON near byte {}; the defaults stay", source, e.byte));
        return out;
    } catch (const json::out_of_range& e) {
        // A number beyond what a double holds; the message quotes it ("... parsing '1e400'").
        std::string_view what = e.what();
        // Takes the message from its first quote mark on, so the quotes stay around the number.
        // Without one, the problem line names no number.
        const auto quote = what.find('\'');
        const std::string number = quote == std::string_view::npos ? "" : Cut(std::string(what.substr(quote)));
        out.problems.push_back(
            fmt::format("ad settings {}: the number {} is too large to read; the defaults stay", source, number));
        return out;
    } catch (const json::exception&) {
        out.problems.push_back(fmt::format("ad settings {}: cannot be read; the defaults stay", source));
        return out;
    }
    // Valid JSON may still be a list, a number or null at the outermost level, and Reader needs
    // keys to walk.
    if (!doc.is_object()) {
        out.problems.push_back(fmt::format("ad settings {}: {} is not an object of settings; the defaults stay", source,
                                           Describe(doc)));
        return out;
    }
    Reader(source, out).Root(doc);
    return out;
}

AdSettings::Read AdSettings::Load(const std::filesystem::path& file) {
    Read out;
    const std::string name = file.string();
    std::error_code ec;
    // With ec passed in, a failed lookup gives false instead of throwing, so a folder or an
    // unreachable path also ends as a problem line.
    if (!std::filesystem::is_regular_file(file, ec)) {
        out.problems.push_back(fmt::format("ad settings {}: no such file; the defaults stay", name));
        return out;
    }
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        out.problems.push_back(fmt::format("ad settings {}: cannot read ({}); the defaults stay", name, ec.message()));
        return out;
    }
    // Checked before the file is opened, so a file found too large is not read into memory.
    if (size > kMaxBytes) {
        out.problems.push_back(
            fmt::format("ad settings {}: {} bytes is over the limit of {} bytes; the defaults stay", name, size, kMaxBytes));
        return out;
    }
    // Binary mode avoids line-end translation, which could shift the byte position Parse reports
    // for a syntax error.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        out.problems.push_back(fmt::format("ad settings {}: cannot read; the defaults stay", name));
        return out;
    }
    return Parse(text.str(), name);
}

}  // namespace engine
