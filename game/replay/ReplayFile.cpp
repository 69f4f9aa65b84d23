/*
 * Turns a recorded play session into lines of JSON and back. The first line is the header; lines
 * of input events and of state digests follow, each under its frame number, and an end line closes
 * the text with a hash of the bytes before it. Serialize writes that form and Parse reads it in
 * one pass: a helper that meets a bad field throws Bad, which Parse catches and turns into an
 * error text and an empty result. Load puts file access in front of Parse, and ContentFingerprint
 * applies the same hash to a folder of content.
 */
#include "game/replay/ReplayFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#ifndef BRIMLO_GAME_VERSION
#define BRIMLO_GAME_VERSION "unknown"
#endif

namespace game {
namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

// Matched whole against the first word of a "do" event. The array size must equal the number of
// names: spare places would be null pointers, which IsReplayCommand would read as text.
constexpr std::array<const char*, 12> kCommands{"tap",  "consent", "ad",       "pause", "resume", "retry",
                                               "next", "previous", "skip",    "fire",  "scene",  "screen"};
// 2^40, the ceiling for frame numbers. It lies far below the largest int64, so Serialize can pass
// that as a frame later than any Parse accepts.
constexpr std::int64_t kMaxFrame = std::int64_t{1} << 40;
// The last millisecond of the year 9999: a start past it is not a date.
constexpr std::int64_t kMaxStartMs = 253402300799999;
// The farthest a pointer position may lie from the screen's origin, in screen pixels.
constexpr double kMaxPointer = 1e6;

// A running hash, xor then multiply, wrapping at 64 bits; text added in pieces gives the same
// result as in one go. The constants belong to the file format: with others, the checks in
// existing files would no longer match.
struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void Add(std::string_view bytes) {
        for (const char c : bytes) {
            // Without the cast a byte such as 0xE9 is negative where char is signed, and would
            // flip the upper bits as well, giving a different hash per platform.
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ull;
        }
    }
    std::string Hex() const { return fmt::format("{:016x}", h); }
};

const char* KindName(ReplayEvent::Kind kind) {
    switch (kind) {
    case ReplayEvent::Kind::Down: return "down";
    case ReplayEvent::Kind::Move: return "move";
    case ReplayEvent::Kind::Up: return "up";
    case ReplayEvent::Kind::Key: return "key";
    case ReplayEvent::Kind::Command: return "do";
    case ReplayEvent::Kind::Pause: return "pause";
    case ReplayEvent::Kind::Focus: return "focus";
    }
    return "?";
}

// ReadEvent expects these exact shapes, such as ["down", 120.0, 300.0], ["key", "a"] or ["pause",
// 1], so a change has to be made in both. The default case covers down, move and up.
json EventJson(const ReplayEvent& e) {
    switch (e.kind) {
    case ReplayEvent::Kind::Key: return json::array({"key", std::string(1, e.key)});
    case ReplayEvent::Kind::Command: return json::array({"do", e.command});
    case ReplayEvent::Kind::Pause:
    case ReplayEvent::Kind::Focus: return json::array({KindName(e.kind), e.on ? 1 : 0});
    default: return json::array({KindName(e.kind), e.x, e.y});
    }
}

// One line per value: JSON escapes line breaks inside text, which lets Parse split at '\n'. Bytes
// that are not valid UTF-8 become replacement characters, where the strict handler would throw.
std::string Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// A refusal in the reader: the message is already placed.
struct Bad {
    std::string what;
};

const json& Need(const json& object, const char* key, std::string_view where) {
    if (!object.contains(key)) throw Bad{fmt::format("{}: field '{}' is missing", where, key)};
    return object[key];
}

// Both bounds are inclusive, and 3.0 is refused because it parses as a floating value. An unsigned
// number too large for int64 comes out negative and fails the lower bound, which is 0 or more in
// the calls here.
std::int64_t Whole(const json& v, const char* key, std::string_view where, std::int64_t min, std::int64_t max) {
    if (!v.is_number_integer() || v.get<std::int64_t>() < min || v.get<std::int64_t>() > max)
        throw Bad{fmt::format("{}: field '{}': a whole number from {} to {}, not {}", where, key, min, max, Dump(v))};
    return v.get<std::int64_t>();
}

double Number(const json& v, const char* key, std::string_view where, double min, double max) {
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < min || v.get<double>() > max)
        throw Bad{fmt::format("{}: field '{}': a number from {} to {}, not {}", where, key, min, max, Dump(v))};
    return v.get<double>();
}

std::string Text(const json& v, const char* key, std::string_view where) {
    if (!v.is_string()) throw Bad{fmt::format("{}: field '{}': text, not {}", where, key, Dump(v))};
    return v.get<std::string>();
}

// Serialize writes null for an unset value, so null and an absent field both read as none, while
// an empty text stays a value.
std::optional<std::string> OptionalText(const json& object, const char* key, std::string_view where) {
    if (!object.contains(key) || object[key].is_null()) return std::nullopt;
    return Text(object[key], key, where);
}

ReplayHeader ReadHeader(const json& h) {
    const std::string where = "line 1";
    if (!h.is_object() || !h.contains("replay")) throw Bad{"line 1: not a replay header (no field 'replay')"};
    ReplayHeader header;
    // The format is settled before any other field is read, so a file of another format is refused
    // for its format rather than for a field it lacks.
    header.format = static_cast<int>(Whole(h["replay"], "replay", where, 0, 1'000'000));
    if (header.format != ReplayHeader::kFormat)
        throw Bad{fmt::format("line 1: field 'replay': format {} is unknown (this build reads format {})", header.format,
                              ReplayHeader::kFormat)};
    header.game = Text(Need(h, "game", where), "game", where);
    header.content = Text(Need(h, "content", where), "content", where);
    header.seed = static_cast<std::uint32_t>(Whole(Need(h, "seed", where), "seed", where, 0, 4294967295));
    const json& screen = Need(h, "screen", where);
    if (!screen.is_array() || screen.size() != 2) throw Bad{"line 1: field 'screen': [width, height]"};
    header.screenWidth = static_cast<int>(Whole(screen[0], "screen", where, 64, 4096));
    header.screenHeight = static_cast<int>(Whole(screen[1], "screen", where, 64, 4096));
    const json& safe = Need(h, "safeArea", where);
    if (!safe.is_array() || safe.size() != 2) throw Bad{"line 1: field 'safeArea': [top, bottom]"};
    // Half the height for each inset keeps their sum within the screen: a height of 1001 allows
    // 500 and 500. screenHeight must be read before.
    header.safeTop = static_cast<int>(Whole(safe[0], "safeArea", where, 0, header.screenHeight / 2));
    header.safeBottom = static_cast<int>(Whole(safe[1], "safeArea", where, 0, header.screenHeight / 2));
    header.frameTimes = Text(Need(h, "frameTimes", where), "frameTimes", where);
    if (header.frameTimes != "fixed" && header.frameTimes != "recorded")
        throw Bad{fmt::format("line 1: field 'frameTimes': \"fixed\" or \"recorded\", not {}", Dump(h["frameTimes"]))};
    header.frameTime = Number(Need(h, "frameTime", where), "frameTime", where, 0.001, 1.0);
    header.firstScene = Text(Need(h, "firstScene", where), "firstScene", where);
    const json& offline = Need(h, "offline", where);
    if (!offline.is_boolean()) throw Bad{"line 1: field 'offline': true or false"};
    header.offline = offline.get<bool>();
    header.remote = OptionalText(h, "remote", where);
    header.ads = OptionalText(h, "ads", where);
    header.digestEvery = Whole(Need(h, "digestEvery", where), "digestEvery", where, 1, kMaxFrame);
    if (h.contains("startMs")) header.startMs = Whole(h["startMs"], "startMs", where, 0, kMaxStartMs);
    const json& store = Need(h, "store", where);
    if (!store.is_array()) throw Bad{"line 1: field 'store': a list of [key, type, value]"};
    for (std::size_t i = 0; i < store.size(); ++i) {
        const json& e = store[i];
        const std::string at = fmt::format("line 1: field 'store[{}]'", i);
        if (!e.is_array() || e.size() != 3 || !e[0].is_string() || !e[1].is_string())
            throw Bad{at + ": [key, \"int\"|\"float\"|\"text\", value]"};
        ReplayStoreEntry entry{e[0].get<std::string>(), 0};
        // The type is stored because the number alone does not tell it: 1 may be an int or a
        // float. An int past 32 bits, such as 2147483648, is refused, not wrapped.
        const std::string type = e[1].get<std::string>();
        if (type == "int" && e[2].is_number_integer() && e[2].get<std::int64_t>() >= INT32_MIN &&
            e[2].get<std::int64_t>() <= INT32_MAX)
            entry.value = static_cast<std::int32_t>(e[2].get<std::int64_t>());
        else if (type == "float" && e[2].is_number() && std::isfinite(e[2].get<double>()))
            entry.value = e[2].get<float>();
        else if (type == "text" && e[2].is_string())
            entry.value = e[2].get<std::string>();
        else
            throw Bad{at + ": the value does not fit its type " + Dump(e[1])};
        header.store.push_back(std::move(entry));
    }
    return header;
}

ReplayEvent ReadEvent(const json& e, const std::string& where) {
    if (!e.is_array() || e.empty() || !e[0].is_string()) throw Bad{where + ": an event is [kind, ...]"};
    const std::string kind = e[0].get<std::string>();
    ReplayEvent event;
    if (kind == "down" || kind == "move" || kind == "up") {
        event.kind = kind == "down" ? ReplayEvent::Kind::Down : kind == "move" ? ReplayEvent::Kind::Move : ReplayEvent::Kind::Up;
        if (e.size() != 3) throw Bad{fmt::format("{}: a pointer event is [\"{}\", x, y]", where, kind)};
        // The joystick holds the finger past the screen's edge: a window's mouse dragged across a
        // desktop lands screens away from it. Any such place is kept; a number no desktop reaches
        // (where the aim's arithmetic would lose its precision) is refused.
        event.x = static_cast<float>(Number(e[1], "x", where, -kMaxPointer, kMaxPointer));
        event.y = static_cast<float>(Number(e[2], "y", where, -kMaxPointer, kMaxPointer));
    } else if (kind == "key") {
        // size() counts bytes, so "é", two bytes in UTF-8, fails on length; a tab or line break
        // fails against ' '.
        if (e.size() != 2 || !e[1].is_string() || e[1].get<std::string>().size() != 1 ||
            static_cast<unsigned char>(e[1].get<std::string>()[0]) >= 128 || e[1].get<std::string>()[0] < ' ')
            throw Bad{where + ": a key event is [\"key\", one printable character]"};
        event.kind = ReplayEvent::Kind::Key;
        event.key = e[1].get<std::string>()[0];
    } else if (kind == "do") {
        if (e.size() != 2 || !e[1].is_string()) throw Bad{where + ": a command event is [\"do\", \"command line\"]"};
        event.kind = ReplayEvent::Kind::Command;
        event.command = e[1].get<std::string>();
        // "tap Play" gives "tap"; with no space, find returns npos and the whole line is the name.
        // What follows the name is not checked here.
        const std::string name = event.command.substr(0, event.command.find(' '));
        if (event.command.size() > 4096 || !IsReplayCommand(name))
            throw Bad{fmt::format("{}: {} is not a command a replay carries", where, Dump(e[1]))};
    } else if (kind == "pause" || kind == "focus") {
        if (e.size() != 2 || !e[1].is_number_integer() || (e[1].get<std::int64_t>() != 0 && e[1].get<std::int64_t>() != 1))
            throw Bad{fmt::format("{}: a {} event is [\"{}\", 0 or 1]", where, kind, kind)};
        event.kind = kind == "pause" ? ReplayEvent::Kind::Pause : ReplayEvent::Kind::Focus;
        event.on = e[1].get<std::int64_t>() == 1;
    } else {
        throw Bad{fmt::format("{}: unknown event kind {}", where, Dump(e[0]))};
    }
    return event;
}

}  // namespace

bool IsReplayCommand(std::string_view name) {
    return std::find(kCommands.begin(), kCommands.end(), name) != kCommands.end();
}

const char* GameVersion() { return BRIMLO_GAME_VERSION; }

std::string ReplayFile::LineCheck(std::string_view lines) {
    Fnv fnv;
    fnv.Add(lines);
    return fnv.Hex();
}

// Frames and digests must each be in rising frame order, as Parse refuses them otherwise; nothing
// is sorted here. ordered_json keeps fields in the sequence they are added, so equal replays give
// equal text.
std::string ReplayFile::Serialize(const Replay& r) {
    const ReplayHeader& h = r.header;
    json store = json::array();
    for (const ReplayStoreEntry& e : h.store)
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The last branch names whatever is neither int nor float "text", so a new
                // alternative in the entry's value needs its own name here and in ReadHeader.
                const char* type = std::is_same_v<T, std::int32_t> ? "int" : std::is_same_v<T, float> ? "float" : "text";
                store.push_back(json::array({e.key, type, v}));
            },
            e.value);
    const json header{{"replay", h.format},
                      {"game", h.game},
                      {"content", h.content},
                      {"seed", h.seed},
                      {"screen", {h.screenWidth, h.screenHeight}},
                      {"safeArea", {h.safeTop, h.safeBottom}},
                      {"frameTimes", h.frameTimes},
                      {"frameTime", h.frameTime},
                      {"firstScene", h.firstScene},
                      {"offline", h.offline},
                      {"remote", h.remote ? json(*h.remote) : json(nullptr)},
                      {"ads", h.ads ? json(*h.ads) : json(nullptr)},
                      {"digestEvery", h.digestEvery},
                      {"startMs", h.startMs},
                      {"store", std::move(store)}};
    std::string out = Dump(header) + "\n";
    // Frame lines and digests in frame order; a digest after the input of its frame.
    std::size_t d = 0;
    // `d` carries on between calls, so a digest is written once. With frames 10 and 20 and digests
    // 10 and 15, nothing precedes frame 10 (10 < 10 is false), and both digests come out before
    // frame 20.
    auto digestsUpTo = [&](std::int64_t frame) {
        for (; d < r.digests.size() && r.digests[d].frame < frame; ++d)
            out += Dump(json{{"f", r.digests[d].frame}, {"digest", r.digests[d].state}}) + "\n";
    };
    for (const ReplayFrame& f : r.frames) {
        digestsUpTo(f.frame);
        json line{{"f", f.frame}};
        if (f.delta) line["dt"] = *f.delta;
        json events = json::array();
        for (const ReplayEvent& e : f.events) events.push_back(EventJson(e));
        line["e"] = std::move(events);
        out += Dump(line) + "\n";
    }
    // Digests taken at or after the last input frame are still waiting.
    digestsUpTo(std::numeric_limits<std::int64_t>::max());
    // Hashed before the end line is added, from the header through the last line break; Parse
    // hashes the same stretch.
    const std::string check = LineCheck(out);
    out += Dump(json{{"end", r.endFrame}, {"digest", r.endState}, {"check", check}}) + "\n";
    return out;
}

std::optional<Replay> ReplayFile::Parse(std::string_view text, std::string& error) {
    Replay r;
    std::size_t lineNo = 0, at = 0;
    bool ended = false;
    // -1 lets frame 0 be the first. Inputs and digests are tracked apart because both kinds of
    // line can carry the same frame number.
    std::int64_t lastFrame = -1, lastDigest = -1;
    try {
        while (at < text.size()) {
            const std::size_t nl = text.find('\n', at);
            if (nl == std::string_view::npos) throw Bad{fmt::format("line {}: truncated (no line end)", lineNo + 1)};
            const std::string_view line = text.substr(at, nl - at);
            const std::size_t lineStart = at;
            at = nl + 1;
            ++lineNo;
            const std::string where = fmt::format("line {}", lineNo);
            if (ended) throw Bad{where + ": lines after the end line (the file was edited)"};
            const json j = json::parse(line, nullptr, false);
            if (j.is_discarded() || !j.is_object()) throw Bad{where + ": not a JSON object"};
            if (lineNo == 1) {
                r.header = ReadHeader(j);
                continue;
            }
            // Tested before "digest", since the end line has a field of that name as well.
            if (j.contains("end")) {
                // The end may fall on the last input frame but not before it; max covers a replay
                // without input, where lastFrame is still -1.
                r.endFrame = Whole(j["end"], "end", where, std::max<std::int64_t>(lastFrame, 0), kMaxFrame);
                if (r.endFrame < lastDigest) throw Bad{where + ": field 'end': before the last digest"};
                r.endState = Need(j, "digest", where);
                const std::string check = Text(Need(j, "check", where), "check", where);
                // Taken over the raw bytes, not the parsed values, so converting the line ends to
                // "\r\n" already breaks the match. lineStart is needed because `at` has moved past
                // this line.
                if (check != LineCheck(text.substr(0, lineStart)))
                    throw Bad{where + ": field 'check': the lines before it do not match it (the file was edited)"};
                ended = true;
                continue;
            }
            const std::int64_t frame = Whole(Need(j, "f", where), "f", where, 0, kMaxFrame);
            if (j.contains("digest")) {
                if (frame <= lastDigest) throw Bad{where + ": field 'f': digests out of order"};
                lastDigest = frame;
                r.digests.push_back({frame, j["digest"]});
                continue;
            }
            if (frame <= lastFrame) throw Bad{fmt::format("{}: field 'f': frame {} after frame {}", where, frame, lastFrame)};
            lastFrame = frame;
            ReplayFrame f{frame, {}, std::nullopt};
            if (j.contains("dt")) f.delta = Number(j["dt"], "dt", where, 0.0, 1.0);
            const json& events = Need(j, "e", where);
            if (!events.is_array()) throw Bad{where + ": field 'e': a list of events"};
            for (std::size_t i = 0; i < events.size(); ++i)
                f.events.push_back(ReadEvent(events[i], fmt::format("{}: field 'e[{}]'", where, i)));
            r.frames.push_back(std::move(f));
        }
        if (lineNo == 0) throw Bad{"empty file"};
        // A file cut exactly between two lines passes the tests above; the missing end line gives
        // it away.
        if (!ended) throw Bad{fmt::format("truncated after line {} (no end line)", lineNo)};
    } catch (const Bad& bad) {
        error = bad.what;
        return std::nullopt;
    }
    return r;
}

std::optional<Replay> ReplayFile::Load(const fs::path& path, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = fmt::format("{}: not a readable file", path.string());
        return std::nullopt;
    }
    constexpr std::uintmax_t kMaxBytes = 256u * 1024u * 1024u;
    // The whole file is held in memory, hence the limit of 268,435,456 bytes. If the size cannot
    // be read, file_size returns the largest uintmax_t, and the file is refused here as well.
    if (fs::file_size(path, ec) > kMaxBytes) {
        error = fmt::format("{}: larger than {} MB", path.string(), kMaxBytes >> 20);
        return std::nullopt;
    }
    // Binary, so that no platform translates line ends and alters the bytes the check covers.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        error = fmt::format("{}: could not be read", path.string());
        return std::nullopt;
    }
    std::optional<Replay> replay = Parse(text.str(), error);
    if (!replay) error = fmt::format("{}: {}", path.string(), error);
    return replay;
}

// The result depends on relative names and bytes, not on where the folder lies. generic_string
// gives '/' as the separator on Windows too, and the list is sorted since a directory walk has no
// set order.
std::string ContentFingerprint(const fs::path& root) {
    std::vector<std::pair<std::string, fs::path>> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec)) files.emplace_back(fs::relative(it->path(), root, ec).generic_string(), it->path());
    std::sort(files.begin(), files.end());
    Fnv fnv;
    std::string bytes;
    for (const auto& [name, path] : files) {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // Name, zero byte, size and colon mark where one part stops: without them a file "a"
        // holding "bc" and a file "ab" holding "c" would hash alike. The zero byte needs its
        // explicit length, because a string_view built from "\0" alone has length 0.
        fnv.Add(name);
        fnv.Add(std::string_view("\0", 1));
        fnv.Add(fmt::format("{}:", bytes.size()));
        fnv.Add(bytes);
    }
    return fnv.Hex();
}

}  // namespace game
