/*
 * Writes a recorded run as text, one JSON object per line, and reads it back strictly. The first
 * line is a header with what the run starts from; later lines carry either a frame's inputs or its
 * state digest. Saving goes through ReplayText, a temporary file and a rename; loading goes
 * through ParseReplay, which gives the first non-blank line to ReadHeader and the rest to
 * ReadFrameLine. The readers report faults by throwing ParseError, which ParseReplay turns into a
 * failed Result. Writer and readers name the same members separately, so a change to one needs the
 * same change in the other.
 */
#include "app/ReplayFile.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Fnv1a.h"

namespace hordeway {

namespace {

using Json = nlohmann::ordered_json;
using Kind = engine::InputEvents::Kind;

constexpr const char* kFormatName = "hordeway-replay";

// ---- Content hash ---------------------------------------------------------------------------------

std::string Hex(uint64_t value) {
    // Sixteen digits and the terminator. Leading zeros keep the width fixed, which ReadDigest
    // insists on: 255 becomes "00000000000000ff".
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

// ---- Values that must come back bit for bit -------------------------------------------------------

// JSON has no NaN or infinity; those are written as their bit pattern ("0x7fc00000").
Json FloatJson(float value) {
    // The float widens to a double, which is dumped with enough digits to read back the same
    // double, so narrowing it again restores the same bits: 0.1f is written as
    // 0.10000000149011612.
    if (std::isfinite(value)) return value;
    char text[11];
    std::snprintf(text, sizeof text, "0x%08" PRIx32, std::bit_cast<uint32_t>(value));
    return text;
}

// These strings are part of the file format. ReadEvent recognises a kind by comparing with this
// same function, so renaming one makes existing recordings unreadable.
const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::PointerDown:
            return "down";
        case Kind::PointerUp:
            return "up";
        case Kind::PointerMove:
            return "move";
        case Kind::KeyDown:
            return "key_down";
        case Kind::KeyUp:
            return "key_up";
    }
    return "?";
}

bool IsPointer(Kind kind) {
    return kind == Kind::PointerDown || kind == Kind::PointerUp || kind == Kind::PointerMove;
}

// A pointer event is written without its key and a key event without its position; ReadEvent sets
// the part left out to zero.
Json EventJson(const engine::InputEvents::Event& e) {
    if (IsPointer(e.kind))
        return Json::array({KindName(e.kind), FloatJson(e.position.x), FloatJson(e.position.y)});
    return Json::array({KindName(e.kind), e.key});
}

Json DigestJson(const StateDigest& d) {
    Json j;
    j["scene"] = d.scene;
    j["time"] = d.time;
    // Null means there was no car, which keeps that state apart from a car standing at the origin.
    j["car"] = d.hasCar ? Json::array({FloatJson(d.carPosition[0]), FloatJson(d.carPosition[1]),
                                       FloatJson(d.carPosition[2])})
                        : Json(nullptr);
    j["car_health"] = FloatJson(d.carHealth);
    j["zombies"] = d.zombies;
    j["zombie_hash"] = Hex(d.zombieHash);
    j["coins"] = FloatJson(d.coins);
    j["stars"] = FloatJson(d.stars);
    j["cash"] = d.cash;
    return j;
}

// The type is written beside each value because the value alone can be ambiguous: a NaN float is
// written as a string, just as a saved string is.
Json ProfileJson(const std::vector<std::pair<std::string, engine::PrefValue>>& profile) {
    Json list = Json::array();
    for (const auto& [key, value] : profile) {
        if (const auto* i = std::get_if<int32_t>(&value)) {
            list.push_back(Json::array({key, "int", *i}));
        } else if (const auto* f = std::get_if<float>(&value)) {
            list.push_back(Json::array({key, "float", FloatJson(*f)}));
        } else {
            // What is neither int32_t nor float must be a string here; std::get throws for
            // anything else, so a new PrefValue alternative needs its own branch here and in
            // ReadHeader.
            list.push_back(Json::array({key, "string", std::get<std::string>(value)}));
        }
    }
    return list;
}

// ---- Reading: every fault names the file, the line and what was expected ---------------------------

struct ParseError {
    // The finished text for the user, place included; ParseReplay passes it on unchanged.
    std::string message;
};

// Typed access to the JSON of one line. The getters test the JSON type before converting, because
// the library's own get would quietly turn 1.5 into the integer 1. Member and String return
// references into the parsed object, which must outlive them.
class LineReader {
  public:
    LineReader(const std::string& name, int line) : _where(name + " line " + std::to_string(line)) {}

    // Being noreturn lets Float and ReadEvent end in a Fail without returning a value.
    [[noreturn]] void Fail(const std::string& what) const { throw ParseError{_where + ": " + what}; }

    const Json& Member(const Json& object, const char* key) const {
        auto it = object.find(key);
        if (it == object.end()) Fail(std::string("\"") + key + "\" is missing");
        return *it;
    }
    uint64_t Unsigned(const Json& j, const std::string& what) const {
        // The parser stores an integer without a minus sign as unsigned, so 5 passes while -5 and
        // 5.0 do not.
        if (!j.is_number_unsigned()) Fail(what + " must be a whole number of at least 0");
        return j.get<uint64_t>();
    }
    int Int(const Json& j, const std::string& what, int64_t lo, int64_t hi) const {
        if (!j.is_number_integer() || j.get<int64_t>() < lo || j.get<int64_t>() > hi)
            Fail(what + " must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        // The bounds passed in by the callers all fit an int, so this cast loses nothing; a new
        // caller has to keep to that.
        return static_cast<int>(j.get<int64_t>());
    }
    float Float(const Json& j, const std::string& what) const {
        if (j.is_number()) {
            // The range is tested while the value is still a double, because casting one beyond a
            // float's range is undefined behaviour.
            const double value = j.get<double>();
            // The text was written from a float; anything beyond its range was not.
            if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
                Fail(what + " is beyond the range of a float");
            return static_cast<float>(value);
        }
        if (j.is_string()) {
            const std::string& text = j.get_ref<const std::string&>();
            uint32_t bits = 0;
            char end = 0;
            // The %c matches only when something follows the hex digits, so a count of exactly 1
            // means they ran to the end: "0x7fc0000g" gives 2 and is refused.
            if (text.size() == 10 && std::sscanf(text.c_str(), "0x%8" SCNx32 "%c", &bits, &end) == 1)
                return std::bit_cast<float>(bits);
        }
        Fail(what + " must be a number (or a float's bits as \"0x7fc00000\")");
    }
    double Double(const Json& j, const std::string& what) const {
        if (!j.is_number()) Fail(what + " must be a number");
        return j.get<double>();
    }
    const std::string& String(const Json& j, const std::string& what) const {
        if (!j.is_string()) Fail(what + " must be a string");
        return j.get_ref<const std::string&>();
    }
    bool Bool(const Json& j, const std::string& what) const {
        if (!j.is_boolean()) Fail(what + " must be true or false");
        return j.get<bool>();
    }
    std::pair<int, int> Screen(const Json& j) const {
        if (!j.is_array() || j.size() != 2) Fail("\"screen\" must be [width, height]");
        // The limit is inclusive: 65536 is accepted and 65537 is not.
        constexpr int kLargest = 1 << 16;
        return {Int(j[0], "the screen width", 1, kLargest), Int(j[1], "the screen height", 1, kLargest)};
    }
    // Without this check a misspelt optional member would go unnoticed: a frame line with "detla"
    // would simply load as a frame that has no delta.
    void OnlyKnownMembers(const Json& object, std::initializer_list<const char*> known) const {
        for (const auto& member : object.items()) {
            // A named copy, not a structured binding: clang 14 cannot capture those in a lambda.
            const std::string& key = member.key();
            if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; }))
                Fail("unknown member \"" + key + "\"");
        }
    }

  private:
    std::string _where;
};

engine::InputEvents::Event ReadEvent(const LineReader& r, const Json& j) {
    if (!j.is_array() || j.empty() || !j[0].is_string())
        r.Fail("each input event must be [\"down\"|\"up\"|\"move\", x, y] or [\"key_down\"|\"key_up\", key]");
    const std::string& name = j[0].get_ref<const std::string&>();
    // A new kind has to be added to this list as well as to KindName, and to IsPointer if it
    // carries a position; otherwise it could be written but not read.
    for (Kind kind : {Kind::PointerDown, Kind::PointerUp, Kind::PointerMove, Kind::KeyDown, Kind::KeyUp}) {
        if (name != KindName(kind)) continue;
        engine::InputEvents::Event e{kind, {0.0f, 0.0f}, 0};
        if (IsPointer(kind)) {
            // The size counts the name too, hence 3 for a pointer event and 2 for a key event.
            if (j.size() != 3) r.Fail("a \"" + name + "\" event must be [\"" + name + "\", x, y]");
            e.position = {r.Float(j[1], "a pointer x"), r.Float(j[2], "a pointer y")};
        } else {
            if (j.size() != 2) r.Fail("a \"" + name + "\" event must be [\"" + name + "\", key]");
            e.key = r.Int(j[1], "a key code", INT32_MIN, INT32_MAX);
        }
        return e;
    }
    r.Fail("unknown input event \"" + name + "\"");
}

// Every member is required, since Member fails on a missing one; only "car" may be null, which
// leaves `hasCar` and `carPosition` at their defaults.
StateDigest ReadDigest(const LineReader& r, const Json& j) {
    if (!j.is_object()) r.Fail("\"digest\" must be an object");
    r.OnlyKnownMembers(
        j, {"scene", "time", "car", "car_health", "zombies", "zombie_hash", "coins", "stars", "cash"});
    StateDigest d;
    d.scene = r.String(r.Member(j, "scene"), "the digest's scene");
    d.time = r.Double(r.Member(j, "time"), "the digest's time");
    const Json& car = r.Member(j, "car");
    if (!car.is_null()) {
        if (!car.is_array() || car.size() != 3) r.Fail("\"car\" must be [x, y, z] or null");
        d.hasCar = true;
        for (size_t i = 0; i < 3; ++i) d.carPosition[i] = r.Float(car[i], "the car's position");
    }
    d.carHealth = r.Float(r.Member(j, "car_health"), "\"car_health\"");
    d.zombies = r.Int(r.Member(j, "zombies"), "\"zombies\"", 0, INT32_MAX);
    const std::string& hash = r.String(r.Member(j, "zombie_hash"), "\"zombie_hash\"");
    // Checked before std::stoull, which would by itself accept leading spaces, a sign or a "0x"
    // prefix and stop quietly at the first bad digit. Sixteen hex digits fit 64 bits exactly, so
    // the conversion cannot overflow.
    if (hash.size() != 16 || hash.find_first_not_of("0123456789abcdef") != std::string::npos)
        r.Fail("\"zombie_hash\" must be 16 lower-case hex digits");
    d.zombieHash = std::stoull(hash, nullptr, 16);
    d.coins = r.Float(r.Member(j, "coins"), "\"coins\"");
    d.stars = r.Float(r.Member(j, "stars"), "\"stars\"");
    d.cash = r.Int(r.Member(j, "cash"), "\"cash\"", INT32_MIN, INT32_MAX);
    return d;
}

void ReadHeader(const LineReader& r, const Json& j, Replay& replay) {
    // contains must come before the index: operator[] on a const object requires the key to exist.
    if (!j.is_object() || !j.contains("format") || j["format"] != kFormatName)
        r.Fail(std::string("this is not a replay (the first line must be {\"format\": \"") + kFormatName +
               "\", ...})");
    const Json& version = r.Member(j, "version");
    if (!version.is_number_integer()) r.Fail("\"version\" must be a whole number");
    // The version is settled before the member names are checked, so a file of another version is
    // reported as such and not as having an unknown member.
    if (version.get<int64_t>() != Replay::kVersion)
        r.Fail("replay format version " + version.dump() + " is not one this build reads (it reads version " +
               std::to_string(Replay::kVersion) + "); record the run again with this build");
    r.OnlyKnownMembers(j, {"format", "version", "seed", "content_hash", "frame_time", "developer_tools",
                           "start_chapter", "screen", "frames", "profile"});
    replay.seed = r.Unsigned(r.Member(j, "seed"), "\"seed\"");
    replay.contentHash = r.String(r.Member(j, "content_hash"), "\"content_hash\"");
    replay.frameTime = r.Float(r.Member(j, "frame_time"), "\"frame_time\"");
    // Float can return NaN or infinity from a bit pattern. The negated comparison catches NaN,
    // which fails every ordering test, and isfinite catches infinity.
    if (!(replay.frameTime > 0.0f) || !std::isfinite(replay.frameTime))
        r.Fail("\"frame_time\" must be more than 0 seconds");
    replay.developerTools = r.Bool(r.Member(j, "developer_tools"), "\"developer_tools\"");
    const Json& chapter = r.Member(j, "start_chapter");
    // The member must be present even when no chapter was chosen; null then leaves `startChapter`
    // unset.
    if (!chapter.is_null()) replay.startChapter = r.Int(chapter, "\"start_chapter\"", 0, INT32_MAX);
    replay.screen = r.Screen(r.Member(j, "screen"));
    // ReadFrameLine checks frame numbers against this total, so the header has to be read before
    // any other line.
    replay.frames = r.Unsigned(r.Member(j, "frames"), "\"frames\"");
    const Json& profile = r.Member(j, "profile");
    if (!profile.is_array()) r.Fail("\"profile\" must be a list of [key, type, value]");
    for (const Json& entry : profile) {
        if (!entry.is_array() || entry.size() != 3 || !entry[0].is_string() || !entry[1].is_string())
            r.Fail("each \"profile\" entry must be [key, \"int\"|\"float\"|\"string\", value]");
        const std::string& key = entry[0].get_ref<const std::string&>();
        const std::string& type = entry[1].get_ref<const std::string&>();
        const std::string what = "the saved value \"" + key + "\"";
        // The return type of each getter picks the PrefValue alternative, so a value comes back
        // with the type it was saved with. Entries keep their order, and a repeated key is kept as
        // a second entry.
        if (type == "int") {
            replay.profile.emplace_back(key, r.Int(entry[2], what, INT32_MIN, INT32_MAX));
        } else if (type == "float") {
            replay.profile.emplace_back(key, r.Float(entry[2], what));
        } else if (type == "string") {
            replay.profile.emplace_back(key, r.String(entry[2], what));
        } else {
            r.Fail(what + " has the unknown type \"" + type + "\" (int, float or string)");
        }
    }
}

// Reads a digest line or an input line into its own list. A frame may have one of each, and the
// rising order is checked within each list separately, so a digest for frame 60 can follow the
// input line of frame 60, but a second digest for 60 is refused.
void ReadFrameLine(const LineReader& r, const Json& j, Replay& replay) {
    if (!j.is_object()) r.Fail("each line after the first must be an object with a \"frame\"");
    const uint64_t frame = r.Unsigned(r.Member(j, "frame"), "\"frame\"");
    // Frames count from 1: with 600 frames, 1 and 600 pass while 0 and 601 fail. A header with 0
    // frames therefore allows no frame lines at all.
    if (frame < 1 || frame > replay.frames)
        r.Fail("frame " + std::to_string(frame) + " is outside the run's frames 1 to " +
               std::to_string(replay.frames));
    // The presence of "digest" decides the kind of line. The member check that follows then
    // refuses inputs on the same line, so the two kinds cannot be mixed.
    if (j.contains("digest")) {
        r.OnlyKnownMembers(j, {"frame", "digest"});
        if (!replay.checks.empty() && replay.checks.back().frame >= frame)
            r.Fail("the digest of frame " + std::to_string(frame) + " is out of frame order");
        replay.checks.push_back({frame, ReadDigest(r, j["digest"])});
        return;
    }
    r.OnlyKnownMembers(j, {"frame", "delta", "screen", "focus", "input", "load"});
    if (!replay.inputs.empty() && replay.inputs.back().frame >= frame)
        r.Fail("frame " + std::to_string(frame) + " is out of order (frames must rise, one line each)");
    ReplayFrame f;
    f.frame = frame;
    if (j.contains("delta")) {
        f.delta = r.Float(j["delta"], "\"delta\"");
        // Zero is allowed here, unlike for the header's frame time; the negated comparison again
        // catches NaN.
        if (!(*f.delta >= 0.0f) || !std::isfinite(*f.delta)) r.Fail("\"delta\" must be 0 seconds or more");
    }
    if (j.contains("screen")) f.screen = r.Screen(j["screen"]);
    if (j.contains("focus")) f.focus = r.Bool(j["focus"], "\"focus\"");
    if (j.contains("input")) {
        if (!j["input"].is_array()) r.Fail("\"input\" must be a list of events");
        for (const Json& e : j["input"]) f.input.push_back(ReadEvent(r, e));
    }
    if (j.contains("load")) {
        const Json& load = j["load"];
        if (!load.is_object()) r.Fail("\"load\" must be {\"scene\": name, \"chapter\": index or null}");
        r.OnlyKnownMembers(load, {"scene", "chapter"});
        ReplaySceneLoad l;
        l.scene = r.String(r.Member(load, "scene"), "the loaded scene");
        // ReplayText writes "chapter" for every load, null when there is none, but a line without
        // it is accepted with the same meaning.
        if (load.contains("chapter") && !load["chapter"].is_null())
            l.chapter = r.Int(load["chapter"], "the loaded chapter", 0, INT32_MAX);
        f.load = std::move(l);
    }
    replay.inputs.push_back(std::move(f));
}

}  // namespace

engine::Result<std::string> ContentHash(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return engine::Fail("content folder not found: " + root.string());
    std::vector<std::pair<std::string, fs::path>> files;
    // The error_code forms keep the walk from throwing. A failed increment ends the loop, and the
    // check after it returns an error in place of a hash over part of the folder.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        // Paths are taken relative to the root and with forward slashes, so the hash does not
        // depend on where the folder lies or on the platform's separator.
        if (it->is_regular_file(ec))
            files.emplace_back(fs::relative(it->path(), root).generic_string(), it->path());
    }
    if (ec) return engine::Fail("cannot list the content folder " + root.string() + ": " + ec.message());
    // Directory iteration has no defined order, and the hash depends on the order in which bytes
    // are added; sorting makes equal folders hash alike.
    std::sort(files.begin(), files.end());
    Fnv1a hash;
    for (const auto& [relative, path] : files) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return engine::Fail("cannot read " + path.string() + ": " + std::strerror(errno));
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string content = bytes.str();
        // The terminator and the length mark where name and content end. Without them a file "a"
        // holding "bc" and a file "ab" holding "c" would feed in the same bytes.
        hash.Add(relative.data(), relative.size() + 1);  // with its terminating zero
        hash.Add(static_cast<uint32_t>(content.size()));
        hash.Add(content.data(), content.size());
    }
    // The prefix names the algorithm inside the stored string. A folder without regular files adds
    // nothing and yields the hash's start value, "fnv1a64:cbf29ce484222325".
    return "fnv1a64:" + Hex(hash.value());
}

// Expects `inputs` and `checks` each to rise strictly by frame; nothing is sorted here, and
// ReadFrameLine refuses a file that breaks that order.
std::string ReplayText(const Replay& replay) {
    Json header;
    header["format"] = kFormatName;
    header["version"] = Replay::kVersion;
    header["seed"] = replay.seed;
    header["content_hash"] = replay.contentHash;
    header["frame_time"] = FloatJson(replay.frameTime);
    header["developer_tools"] = replay.developerTools;
    header["start_chapter"] = replay.startChapter ? Json(*replay.startChapter) : Json(nullptr);
    header["screen"] = Json::array({replay.screen.first, replay.screen.second});
    header["frames"] = replay.frames;
    header["profile"] = ProfileJson(replay.profile);
    // dump without an indent stays on one line and escapes line breaks inside strings, so a saved
    // string cannot split a record in two.
    std::string text = header.dump() + "\n";

    // Inputs and digests interleave in frame order; a frame's input line comes before its digest.
    size_t c = 0;
    auto flushChecksBefore = [&](uint64_t frame) {
        // `c` carries on from the previous call, so each digest is written once. The strict
        // comparison holds back a digest of the same frame: inputs at 10 and 60 with digests at 60
        // and 120 come out as input 10, input 60, digest 60, digest 120.
        for (; c < replay.checks.size() && replay.checks[c].frame < frame; ++c) {
            Json line;
            line["frame"] = replay.checks[c].frame;
            line["digest"] = DigestJson(replay.checks[c].digest);
            text += line.dump() + "\n";
        }
    };
    for (const ReplayFrame& f : replay.inputs) {
        flushChecksBefore(f.frame);
        Json line;
        line["frame"] = f.frame;
        // Optional members are written only when set, and ReadFrameLine leaves the missing ones
        // unset, so a frame comes back as it was.
        if (f.delta) line["delta"] = FloatJson(*f.delta);
        if (f.screen) line["screen"] = Json::array({f.screen->first, f.screen->second});
        if (f.focus) line["focus"] = *f.focus;
        if (!f.input.empty()) {
            Json events = Json::array();
            for (const auto& e : f.input) events.push_back(EventJson(e));
            line["input"] = std::move(events);
        }
        if (f.load) {
            // The library turns a braced list of pairs that start with a string into an object,
            // not an array.
            line["load"] = {{"scene", f.load->scene},
                            {"chapter", f.load->chapter ? Json(*f.load->chapter) : Json(nullptr)}};
        }
        text += line.dump() + "\n";
    }
    // Writes the digests from the last input's frame onward; a run without inputs gets all its
    // digests from this call.
    flushChecksBefore(UINT64_MAX);
    return text;
}

// Tries the same ".part" name that SaveReplay uses, so a bad location can show up before there is
// a replay to save. The target itself is not touched, and a leftover temporary file is emptied and
// removed.
engine::Result<void> CheckReplayWritable(const std::filesystem::path& file) {
    const std::filesystem::path temporary = file.string() + ".part";
    std::error_code ec;
    // A probe beside a folder of that name could succeed, and only the later rename would fail.
    if (std::filesystem::is_directory(file, ec))
        return engine::Fail("cannot write the replay " + file.string() + ": it is a folder");
    std::ofstream probe(temporary, std::ios::binary | std::ios::trunc);
    if (!probe) return engine::Fail("cannot write the replay " + file.string() + ": " + std::strerror(errno));
    // Closed before the removal, because Windows does not normally delete a file that is open.
    probe.close();
    std::filesystem::remove(temporary, ec);
    return {};
}

engine::Result<void> SaveReplay(const Replay& replay, const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    // Beside the target, so the rename stays within one folder. Until it succeeds, an existing
    // replay under the final name keeps its content.
    const fs::path temporary = file.string() + ".part";
    {
        // The enclosing block closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return engine::Fail("cannot write the replay " + file.string() + ": " + std::strerror(errno));
        out << ReplayText(replay);
        // Pushes buffered text out now, so that a full disk is seen by the test that follows; an
        // error in the destructor would go unreported.
        out.flush();
        if (!out) {
            // Copied first, since closing and removing the file may overwrite errno.
            const std::string reason = std::strerror(errno);
            out.close();
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return engine::Fail("cannot write the replay " + file.string() + ": " + reason);
        }
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return engine::Fail("cannot write the replay " + file.string() + ": " + ec.message());
    }
    return {};
}

engine::Result<Replay> ParseReplay(const std::string& text, const std::string& name) {
    Replay replay;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool haveHeader = false;
    try {
        while (std::getline(lines, line)) {
            // Blank lines are counted before they are skipped, so the numbers in messages match
            // those in a text editor.
            ++number;
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            const LineReader r(name, number);
            // Replays are flat: anything nested deeper than a few levels is not one.
            constexpr int kDeepest = 8;
            int depth = 0;
            // With exceptions turned off, bad syntax gives a discarded value, tested below. The
            // callback keeps every element and only notes the greatest depth. The outer object is
            // at depth 0, so the coordinates within an input event are at 3, well under the limit.
            Json j = Json::parse(
                line,
                [&](int d, Json::parse_event_t, Json&) {
                    depth = std::max(depth, d);
                    return true;
                },
                false);
            if (j.is_discarded()) r.Fail("not valid JSON");
            if (depth > kDeepest) r.Fail("nested deeper than a replay ever is");
            if (!haveHeader) {
                ReadHeader(r, j, replay);
                haveHeader = true;
            } else {
                ReadFrameLine(r, j, replay);
            }
        }
    } catch (const ParseError& e) {
        return engine::Fail(e.message);
    } catch (const nlohmann::json::exception& e) {
        // Library exceptions carry no place in the file, so the name and line number are added
        // here.
        return engine::Fail(name + " line " + std::to_string(number) + ": not a replay line (" + e.what() +
                            ")");
    }
    // A file made up of blank lines ends here too.
    if (!haveHeader) return engine::Fail(name + ": the file is empty, it holds no replay");
    return replay;
}

engine::Result<Replay> LoadReplay(const std::filesystem::path& file) {
    std::error_code ec;
    // On Linux a folder can be opened as an input stream and then yields no text, which would be
    // reported as an empty file.
    if (std::filesystem::is_directory(file, ec))
        return engine::Fail(file.string() + ": a folder, not a replay file");
    std::ifstream in(file, std::ios::binary);
    if (!in) return engine::Fail("cannot read the replay " + file.string() + ": " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    return ParseReplay(text.str(), file.string());
}

}  // namespace hordeway
