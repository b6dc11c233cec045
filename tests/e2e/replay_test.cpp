// Recording a run and replaying it with the real binary: a replay meets its recording, a changed input
// or content is caught where it first shows, and a bad file is named with what is wrong with it.
#include <bit>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ReplayFile.h"
#include "engine/app/Window.h"

#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing_support::RunProcess;
using testing_support::TempDir;

const std::string kBinary = HORDEWAY_BINARY;
// Long enough for the bot to press Play on the home page and fight the first seconds of a run.
constexpr const char* kRecordedFrames = "600";

testing_support::ProcessResult Hordeway(std::vector<std::string> args) {
    args.insert(args.begin(), kBinary);
    args.push_back("--log-level");
    args.push_back("warn");
    return RunProcess(args);
}

std::vector<Json> ReadLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<Json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

void WriteLines(const fs::path& file, const std::vector<Json>& lines) {
    std::ofstream out(file, std::ios::trunc);
    for (const Json& line : lines) out << line.dump() << "\n";
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::trunc) << text;
}

// One recording shared by the cases below: the bot starts from the home page, so it holds UI presses.
class ReplayRun : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new TempDir();
        auto r =
            Hordeway({"--headless", "--autoplay", "--seed", "5", "--frames", kRecordedFrames, "--profile",
                      (dir_->path() / "profile").string(), "--record", Recorded().string()});
        ASSERT_EQ(r.exitCode, 0) << r.output;
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static fs::path Recorded() { return dir_->path() / "run.jsonl"; }
    static fs::path Path(const std::string& name) { return dir_->path() / name; }

    static TempDir* dir_;
};
TempDir* ReplayRun::dir_ = nullptr;

TEST_F(ReplayRun, TheRecordingHoldsTheBotsPressesAndItsReplayMatches) {
    const auto lines = ReadLines(Recorded());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0]["format"], "hordeway-replay");
    EXPECT_EQ(lines[0]["seed"], 5);
    EXPECT_EQ(lines[0]["frames"], std::stoi(kRecordedFrames));
    int downs = 0;
    bool reachedRun = false;
    for (const Json& line : lines) {
        for (const Json& e : line.value("input", Json::array())) downs += e[0] == "down";
        if (line.contains("digest") && line["digest"]["scene"] == "Gameplay") reachedRun = true;
    }
    EXPECT_GE(downs, 1) << "the bot's press on Play is input like a finger's";
    EXPECT_TRUE(reachedRun) << "the recording should reach the run";

    auto r = Hordeway({"--replay", Recorded().string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("matched"), std::string::npos) << r.output;
}

// Each change must be reported at the first check it can show in, and not before.
TEST_F(ReplayRun, AChangedInputOrRecordedStateIsReportedAtTheFirstFrameThatDiffers) {
    const auto original = ReadLines(Recorded());
    struct Case {
        const char* name;
        // Changes the lines and returns the frame the replay must name, and a word its message must hold.
        std::function<std::pair<uint64_t, std::string>(std::vector<Json>&)> change;
    };
    const Case cases[] = {
        {"the tap on Play left out",
         [](std::vector<Json>& lines) {
             // Without the tap the run never starts: the first check already in the run differs.
             for (Json& line : lines) {
                 if (line.contains("input")) {
                     line.erase("input");
                     break;
                 }
             }
             for (const Json& line : lines) {
                 if (line.contains("digest") && line["digest"]["scene"] == "Gameplay")
                     return std::pair<uint64_t, std::string>{line["frame"], "scene"};
             }
             return std::pair<uint64_t, std::string>{0, "no check in the run"};
         }},
        {"the window losing focus in the run",
         [](std::vector<Json>& lines) {
             // The pause freezes game time, so the check after the focus loss is the first to differ.
             uint64_t lost = 0;
             for (const Json& line : lines) {
                 if (!line.contains("digest")) continue;
                 if (lost == 0 && line["digest"]["scene"] == "Gameplay") {
                     lost = line["frame"].get<uint64_t>() + 1;
                 } else if (lost > 0) {
                     const uint64_t check = line["frame"];
                     lines.push_back({{"frame", lost}, {"focus", false}});
                     return std::pair<uint64_t, std::string>{check, "game time"};
                 }
             }
             return std::pair<uint64_t, std::string>{0, "no two checks in the run"};
         }},
        {"one recorded car health nudged",
         [](std::vector<Json>& lines) {
             for (Json& line : lines) {
                 if (line.contains("digest") && !line["digest"]["car"].is_null()) {
                     line["digest"]["car_health"] = line["digest"]["car_health"].get<double>() + 1.0;
                     return std::pair<uint64_t, std::string>{line["frame"], "car health"};
                 }
             }
             return std::pair<uint64_t, std::string>{0, "no check with a car"};
         }},
        {"the last recorded coin count changed",
         [](std::vector<Json>& lines) {
             for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
                 if (it->contains("digest")) {
                     (*it)["digest"]["coins"] = (*it)["digest"]["coins"].get<double>() + 5.0;
                     return std::pair<uint64_t, std::string>{(*it)["frame"], "coins"};
                 }
             }
             return std::pair<uint64_t, std::string>{0, "no check"};
         }},
    };
    for (const auto& c : cases) {
        auto lines = original;
        const auto [frame, word] = c.change(lines);
        ASSERT_GT(frame, 0u) << c.name << ": " << word;
        const fs::path changed = Path("changed.jsonl");
        WriteLines(changed, lines);
        auto r = Hordeway({"--replay", changed.string()});
        EXPECT_EQ(r.exitCode, 1) << c.name << "\n" << r.output;
        EXPECT_NE(r.output.find("differs at frame " + std::to_string(frame) + " "), std::string::npos)
            << c.name << "\n"
            << r.output;
        EXPECT_NE(r.output.find(word), std::string::npos) << c.name << "\n" << r.output;
    }
}

// A recording made on other content cannot pin anything: it says so and names the way out.
TEST_F(ReplayRun, AFileRecordedOnOtherContentIsRefused) {
    auto lines = ReadLines(Recorded());
    lines[0]["content_hash"] = "fnv1a64:0000000000000000";
    const fs::path other = Path("other-content.jsonl");
    WriteLines(other, lines);
    auto r = Hordeway({"--replay", other.string()});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find(other.string()), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("other content"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("rerecord-replays.sh"), std::string::npos) << r.output;
}

// A windowed run has the window's own frame times and size, and the bot's taps land in window pixels:
// the headless replay must still meet it.
TEST(ReplayWindowed, AWindowedRunReplaysHeadless) {
    if (!engine::Window::VideoAvailable()) GTEST_SKIP() << "no display: run the e2e tests under xvfb-run";
    TempDir dir;
    const fs::path file = dir.path() / "windowed.jsonl";
    // The GL driver's own allocations are still live at exit and reach LeakSanitizer without a module
    // to suppress them by; the game's code is leak-checked in every headless run, the replay below too.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string saved = asan ? asan : "";
    setenv("ASAN_OPTIONS", (saved + (saved.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
    std::vector<std::string> windowed = {
        "--autoplay", "--frames",   "300", "--profile", (dir.path() / "profile").string(),
        "--record",   file.string()};
    // On a display of its own where one can be had: a window of another test taking the focus would
    // freeze this run's game time (as a phone game stops off the screen), and the bot could never tap.
    const bool ownDisplay = access("/usr/bin/xvfb-run", X_OK) == 0;
    if (ownDisplay) {
        windowed.insert(windowed.begin(), {"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", kBinary,
                                           "--log-level", "warn"});
    }
    auto r = ownDisplay ? RunProcess(windowed) : Hordeway(windowed);
    if (asan) {
        setenv("ASAN_OPTIONS", saved.c_str(), 1);
    } else {
        unsetenv("ASAN_OPTIONS");
    }
    ASSERT_EQ(r.exitCode, 0) << r.output;
    bool ownFrameTimes = false, windowSize = false, tapped = false;
    for (const Json& line : ReadLines(file)) {
        ownFrameTimes = ownFrameTimes || line.contains("delta");
        windowSize = windowSize || line.contains("screen");
        for (const Json& e : line.value("input", Json::array())) tapped = tapped || e[0] == "down";
    }
    EXPECT_TRUE(ownFrameTimes) << "a windowed recording holds the window's own frame times";
    EXPECT_TRUE(windowSize) << "a windowed recording holds the window's size";
    EXPECT_TRUE(tapped) << "a windowed recording holds the bot's taps";
    auto replayed = Hordeway({"--replay", file.string()});
    EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
}

TEST(ReplayFile, BadFilesNameTheFileTheLineAndWhatIsWrong) {
    TempDir dir;
    const std::string header =
        R"({"format":"hordeway-replay","version":1,"seed":1,"content_hash":"x","frame_time":0.016666668,)"
        R"("developer_tools":false,"start_chapter":null,"screen":[1080,1920],"frames":10,"profile":[]})";
    struct Case {
        const char* name;
        std::string text;  // empty name of a file that is not written: missing
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {"missing", "", 2, "cannot read the replay"},
        {"empty", "\n\n", 2, "holds no replay"},
        {"not-json", "{\"format\": ", 2, "line 1: not valid JSON"},
        {"not-a-replay", R"({"format":"something else","version":1})", 2, "line 1: this is not a replay"},
        {"future-version", R"({"format":"hordeway-replay","version":9})", 2,
         "version 9 is not one this build"},
        {"unknown-member", header + "\n" + R"({"frame":2,"jump":true})", 2,
         "line 2: unknown member \"jump\""},
        {"frames-out-of-order", header + "\n{\"frame\":3}\n{\"frame\":2}", 2,
         "line 3: frame 2 is out of order"},
        {"frame-beyond-the-run", header + "\n{\"frame\":11}", 2, "line 2: frame 11 is outside"},
        {"bad-event", header + "\n" + R"({"frame":2,"input":[["pinch",1,2]]})", 2, "unknown input event"},
        {"bad-float", header + "\n" + R"({"frame":2,"delta":"soon"})", 2, "\"delta\" must be a number"},
        {"other-content", header, 1, "other content"},
    };
    for (const auto& c : cases) {
        const fs::path file = dir.path() / (std::string(c.name) + ".jsonl");
        if (!c.text.empty()) WriteText(file, c.text);
        auto r = Hordeway({"--replay", file.string()});
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name << "\n" << r.output;
        EXPECT_NE(r.output.find(file.string()), std::string::npos) << c.name << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.name << "\n" << r.output;
    }
}

TEST(ReplayFile, FlagsThatCannotGoTogetherOrAFileThatCannotBeWrittenStopAtOnce) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--replay", "a.jsonl", "--record", "b.jsonl"},
          std::vector<std::string>{"--replay", "a.jsonl", "--autoplay"},
          std::vector<std::string>{"--replay", "a.jsonl", "--seed", "3"}}) {
        auto r = Hordeway(args);
        EXPECT_EQ(r.exitCode, 2) << args[2] << "\n" << r.output;
        EXPECT_NE(r.output.find("--replay plays what the file holds"), std::string::npos) << r.output;
    }
    // A recording that could not be written is said before the run, not after it.
    TempDir dir;
    const std::string nowhere = (dir.path() / "no-such-folder" / "run.jsonl").string();
    auto r = Hordeway(
        {"--headless", "--frames", "5", "--profile", (dir.path() / "p").string(), "--record", nowhere});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("cannot write the replay " + nowhere), std::string::npos) << r.output;
}

// Everything a recording holds comes back bit for bit, NaN and odd frame times included.
TEST(ReplayFile, TextRoundTripsEveryKindOfEntry) {
    using K = engine::InputEvents::Kind;
    hordeway::Replay replay;
    replay.seed = UINT64_MAX;
    replay.contentHash = "fnv1a64:0123456789abcdef";
    replay.developerTools = true;
    replay.startChapter = 3;
    replay.screen = {540, 960};
    replay.frames = 90;
    replay.profile = {
        {"a", int32_t{-7}}, {"f", std::bit_cast<float>(0x7fc00042u)}, {"s", std::string("x\"y")}};
    hordeway::ReplayFrame f1;
    f1.frame = 1;
    f1.delta = 0.0123f;
    f1.screen = std::pair{540, 960};
    f1.focus = false;
    f1.input = {
        {K::PointerMove, {1.5f, 2.25f}, 0}, {K::PointerDown, {1.5f, 2.25f}, 0}, {K::KeyDown, {}, 'p'}};
    hordeway::ReplayFrame f2;
    f2.frame = 60;
    f2.input = {{K::PointerUp, {-0.0f, 1e-30f}, 0}, {K::KeyUp, {}, -5}};
    f2.load = hordeway::ReplaySceneLoad{"Gameplay", 2};
    replay.inputs = {f1, f2};
    hordeway::StateDigest d;
    d.scene = "Gameplay";
    d.time = 1.0000000001;
    d.hasCar = true;
    d.carPosition = {1.0f, -2.5f, 3.125f};
    d.carHealth = std::numeric_limits<float>::infinity();
    d.zombies = 12;
    d.zombieHash = 0xfedcba9876543210ull;
    d.coins = 176.0f;
    d.stars = 0.1f;
    d.cash = 2;
    replay.checks = {{60, d}, {90, hordeway::StateDigest{}}};

    auto back = hordeway::ParseReplay(hordeway::ReplayText(replay), "mem");
    ASSERT_TRUE(back.ok()) << back.error();
    const hordeway::Replay& r = back.value();
    EXPECT_EQ(r.seed, replay.seed);
    EXPECT_EQ(r.contentHash, replay.contentHash);
    EXPECT_TRUE(r.developerTools);
    EXPECT_EQ(r.startChapter, 3);
    EXPECT_EQ(r.screen, replay.screen);
    EXPECT_EQ(r.frames, 90u);
    ASSERT_EQ(r.profile.size(), 3u);
    EXPECT_EQ(std::get<int32_t>(r.profile[0].second), -7);
    EXPECT_EQ(std::bit_cast<uint32_t>(std::get<float>(r.profile[1].second)), 0x7fc00042u);
    EXPECT_EQ(std::get<std::string>(r.profile[2].second), "x\"y");
    ASSERT_EQ(r.inputs.size(), 2u);
    EXPECT_EQ(std::bit_cast<uint32_t>(*r.inputs[0].delta), std::bit_cast<uint32_t>(0.0123f));
    EXPECT_EQ(r.inputs[0].focus, false);
    ASSERT_EQ(r.inputs[0].input.size(), 3u);
    EXPECT_EQ(r.inputs[0].input[2].kind, K::KeyDown);
    EXPECT_EQ(r.inputs[0].input[2].key, 'p');
    ASSERT_EQ(r.inputs[1].input.size(), 2u);
    EXPECT_EQ(std::bit_cast<uint32_t>(r.inputs[1].input[0].position.x), std::bit_cast<uint32_t>(-0.0f));
    EXPECT_EQ(r.inputs[1].input[0].position.y, 1e-30f);
    EXPECT_EQ(r.inputs[1].input[1].key, -5);
    ASSERT_TRUE(r.inputs[1].load.has_value());
    EXPECT_EQ(r.inputs[1].load->scene, "Gameplay");
    EXPECT_EQ(r.inputs[1].load->chapter, 2);
    ASSERT_EQ(r.checks.size(), 2u);
    EXPECT_TRUE(r.checks[0].digest == d);
    EXPECT_TRUE(r.checks[1].digest == hordeway::StateDigest{});
}

// One changed number anywhere in the content folder changes its hash, and so stops old replays.
TEST(ReplayFile, TheContentHashSeesOneChangedNumber) {
    TempDir dir;
    const fs::path copy = dir.path() / "content";
    fs::copy(HORDEWAY_CONTENT_DIR, copy, fs::copy_options::recursive);
    auto before = hordeway::ContentHash(copy);
    ASSERT_TRUE(before.ok()) << before.error();
    EXPECT_EQ(hordeway::ContentHash(HORDEWAY_CONTENT_DIR).value(), before.value());

    const fs::path runner = copy / "runner.json";
    std::ifstream in(runner);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string changed = text.str();
    const size_t digit = changed.find_first_of("123456789");
    ASSERT_NE(digit, std::string::npos);
    changed[digit] = changed[digit] == '9' ? '8' : static_cast<char>(changed[digit] + 1);
    WriteText(runner, changed);
    auto after = hordeway::ContentHash(copy);
    ASSERT_TRUE(after.ok()) << after.error();
    EXPECT_NE(after.value(), before.value());

    auto missing = hordeway::ContentHash(dir.path() / "nowhere");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("nowhere"), std::string::npos) << missing.error();
}

}  // namespace
