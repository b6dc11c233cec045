// The real binary given what a hostile user or a careless modder would give it: values the command line
// must refuse, content folders that must be refused with a message, and content at its limits that
// must play.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Runs the built game as a child process with bad or extreme input and judges it by its exit code
// and printed text. The cases here expect 2 for a refused command line, 1 for broken content and 0
// for a run or check that went through. Content tests edit a private copy of the shipped folder,
// run the content check on it and, in most cases, then start the game on the same copy, so that
// the check and the start-up are held to the same verdict. Profiles go to temporary folders.
const std::string kBinary = HORDEWAY_BINARY;
// Ample for a start-up and a few hundred headless frames under the sanitizers; only a hang reaches it.
constexpr std::chrono::seconds kAllowed{240};

// The arguments are taken by value so that the binary's path can be put in front without touching
// the caller's list. A run that outlasts the limit is seen by the tests as timedOut.
testing_support::ProcessResult Hordeway(std::vector<std::string> args) {
    args.insert(args.begin(), kBinary);
    return testing_support::RunProcess(args, kAllowed);
}

// Line ends are not counted, and empty text gives 0: "ab\nabcd\n" gives 4.
std::size_t LongestLine(const std::string& text) {
    std::size_t longest = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) longest = std::max(longest, line.size());
    return longest;
}

TEST(CommandLine, BadValuesExitTwoWithAShortMessage) {
    testing_support::TempDir dir;
    const std::string profile = (dir.path() / "profile").string();
    // The five characters of "/tmp/" and 100000 more make the 100005 that the expected messages
    // name.
    const std::string longPath = "/tmp/" + std::string(100000, 'a');
    struct Case {
        std::vector<std::string> args;
        const char* outputHas;
    };
    const Case cases[] = {
        {{"--headless", "--frames", "0"},
         "--frames: expected a whole number from 1 to 2147483647, got \"0\""},
        {{"--headless", "--frames", "5", "--seed", "-1"}, "--seed: expected a whole number from 0 to"},
        {{"--headless", "--frames", "5", "--seed", "99999999999999999999"}, "got \"99999999999999999999\""},
        {{"--headless", "--frames", "5", "--seed", "7x"}, "got \"7x\""},
        {{"--screenshot", (dir.path() / "a.png").string(), "--after", "nan"}, "--after: expected a number"},
        {{"--screenshot", (dir.path() / "a.png").string(), "--after", "inf"}, "got \"inf\""},
        {{"--screenshot", (dir.path() / "a.png").string(), "--after", "-1"}, "got \"-1\""},
        {{"--headless", "--chapter", "-1"}, "--chapter: expected a whole number from 0 to 2147483647"},
        {{"--headless", "--autoplay", "--runs", "0"}, "--runs: expected a whole number from 1"},
        {{"--headless", "--frames", "5", "--profile", longPath}, "--profile: the path is 100005 characters"},
        {{"--check-content", longPath}, "--check-content: the path is 100005 characters"},
        {{"--headless", "--frames", "5", "--report", longPath}, "--report: the path is 100005 characters"},
        {{"--headless", "--frames", "5", "--content", (dir.path() / "none").string()},
         "--content: no such folder"},
        {{"--headless", "--frames", "5", "--dev-fragile-car", "--record", (dir.path() / "r.jsonl").string()},
         "--dev-fragile-car cannot be recorded or replayed"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // The profile goes last, so a value wrongly accepted would play on a temporary profile. In
        // the case that tests --profile itself the flag then appears twice, and the overlong first
        // path must still be refused although a good one follows.
        if (c.args[0] != "--check-content") args.insert(args.end(), {"--profile", profile});
        // Cut to 40 characters so that the overlong paths do not flood a failure report.
        SCOPED_TRACE(c.args[0] + " " + c.args.back().substr(0, 40));
        const auto r = Hordeway(args);
        ASSERT_FALSE(r.timedOut) << "a bad value must not start a run that never ends";
        EXPECT_EQ(r.exitCode, 2) << r.output.substr(0, 1000);
        EXPECT_THAT(r.output, HasSubstr(c.outputHas)) << r.output.substr(0, 1000);
        // A message that quoted the 100005-character path in full would break this limit; it has
        // to give the length instead.
        EXPECT_LT(LongestLine(r.output), 200u) << r.output.substr(0, 1000);
    }
}

// The seed is 2^64 - 1, the largest unsigned 64-bit value. A signed 64-bit integer cannot hold it
// and a double would round it up to 2^64, so the echoed digits show that neither was used on the
// way.
TEST(CommandLine, TheLargestSeedIsTakenAsGiven) {
    testing_support::TempDir dir;
    const auto r = Hordeway(
        {"--headless", "--frames", "2", "--seed", "18446744073709551615", "--profile", dir.path().string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_THAT(r.output, HasSubstr("seed 18446744073709551615"));
}

// A copy of the shipped content that a test edits as a modder would.
class ContentCopy {
  public:
    // The temporary folder is a member and so exists before this body runs. A failed copy throws,
    // which fails the test before anything is checked against a partial folder.
    ContentCopy() { fs::copy(HORDEWAY_CONTENT_DIR, path(), fs::copy_options::recursive); }
    fs::path path() const { return _dir.path() / "content"; }
    std::string dir() const { return path().string(); }
    // Beside the content folder, not inside it, so that what a run saves never becomes part of the
    // content under test.
    fs::path profile() const { return _dir.path() / "profile"; }

    // The parsed value keeps one entry per key and only numbers a double can hold. Faults beyond
    // that, such as a repeated key or 1e400, have to be made in the text and stored with Write.
    nlohmann::json Read(const std::string& name) const {
        std::ifstream in(path() / name);
        return nlohmann::json::parse(in);
    }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(path() / name, std::ios::binary | std::ios::trunc) << text;
    }
    // Reads, changes and rewrites the whole file, so edits to one file add up. The layout becomes
    // that of dump(1), whatever the shipped file looked like.
    void Edit(const std::string& name, const std::function<void(nlohmann::json&)>& edit) const {
        nlohmann::json j = Read(name);
        edit(j);
        Write(name, j.dump(1));
    }

  private:
    testing_support::TempDir _dir;
};

const char* kChapter = "chapters/chapter_0.json";

// Each of these used to pass the check or abort it, and then abort the game or take gigabytes.
TEST(CheckContent, ContentTheGameCannotHoldIsRefusedByTheCheckAndAtStartUp) {
    struct Case {
        const char* name;
        std::function<void(const ContentCopy&)> edit;
        const char* faultHas;
    };
    // Builds an edit that sets the first coordinate of the first wave's first anchor. The number
    // is captured by value because the edit runs after this call has returned. 3.5e38 fits a
    // double but exceeds the largest float, about 3.4e38; 1e6 fits both and only breaks the
    // schema's limit.
    const auto setFirstAnchor = [](double x) {
        return [x](const ContentCopy& c) {
            c.Edit(kChapter, [x](nlohmann::json& j) { j["waves"][0]["path"]["anchors"][0][0] = x; });
        };
    };
    const Case cases[] = {
        {"a number no double holds",
         [](const ContentCopy& c) {
             // The largest double is about 1.8e308, so 1e400 can only be put in as text. The
             // pattern counts on the single space that dump(1) writes after a colon.
             c.Write(kChapter,
                     std::regex_replace(c.Read(kChapter).dump(1), std::regex("\"multiplier\": [0-9.]+"),
                                        "\"multiplier\": 1e400"));
         },
         "chapters/chapter_0.json: number overflow parsing '1e400'"},
        {"an anchor beyond any float", setFirstAnchor(3.5e38),
         "chapters/chapter_0.json: /waves/0/path/anchors/0/0: expected number less than or equal to 2000"},
        {"an anchor a thousand kilometres out", setFirstAnchor(1e6), "/waves/0/path/anchors/0/0"},
        {"a building a million kilometres across",
         [](const ContentCopy& c) {
             c.Edit(kChapter, [](nlohmann::json& j) { j["level"]["buildings"][0]["size"][0] = 1e9; });
         },
         "/level/buildings/0/size/0: expected number less than or equal to 2000"},
        {"a hundred thousand levels of nesting",
         [](const ContentCopy& c) {
             // The text before the brackets is 51 characters long and the object is itself the
             // first level, so the 64th bracket opens level 65, at column 51 + 64 = 115.
             c.Write(kChapter, R"({"$schema": "schemas/chapter.schema.json", "name": )" +
                                   std::string(100000, '[') + std::string(100000, ']') + "}");
         },
         "chapters/chapter_0.json: line 1, column 115: nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentCopy content;
        c.edit(content);
        const auto check = Hordeway({"--check-content", content.dir()});
        EXPECT_EQ(check.exitCode, 1) << check.output.substr(0, 2000);
        EXPECT_THAT(check.output, HasSubstr(c.faultHas)) << check.output.substr(0, 2000);
        // The game is started on the same folder without a prior check and must refuse it by
        // itself, naming the same fault.
        const auto run = Hordeway({"--headless", "--frames", "60", "--content", content.dir(), "--profile",
                                   content.profile().string()});
        EXPECT_EQ(run.exitCode, 1) << run.output.substr(0, 2000);
        EXPECT_THAT(run.output, HasSubstr("the game's content is broken")) << run.output.substr(0, 2000);
        EXPECT_THAT(run.output, HasSubstr(c.faultHas)) << run.output.substr(0, 2000);
    }
}

TEST(CheckContent, ARepeatedKeyIsAWarningNamingWhereItIs) {
    ContentCopy content;
    std::string text = content.Read("resources.json").dump(1);
    // The last brace closes the root object, so the second "$schema" lands at the top level, which
    // the reported path /$schema reflects. It is only a warning, hence exit code 0.
    text.insert(text.rfind('}'), ", \"$schema\": \"schemas/resources.schema.json\"");
    content.Write("resources.json", text);
    const auto check = Hordeway({"--check-content", content.dir()});
    EXPECT_EQ(check.exitCode, 0) << check.output;
    EXPECT_THAT(
        check.output,
        HasSubstr("warning: resources.json: /$schema: duplicate key; only the last of its values counts"));
}

// Loaded by several loaders, a broken file used to list each fault once per loader.
TEST(CheckContent, EachFaultIsListedOnceAtStartUp) {
    ContentCopy content;
    content.Edit("weapons.json", [](nlohmann::json& j) { j["unexpected"] = 1; });
    const auto run = Hordeway(
        {"--headless", "--frames", "5", "--content", content.dir(), "--profile", content.profile().string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::string line = "weapons.json: /unexpected: unknown property";
    const auto first = run.output.find(line);
    ASSERT_NE(first, std::string::npos) << run.output;
    // Searching again from one character past the first hit finds any second listing of the same
    // fault.
    EXPECT_EQ(run.output.find(line, first + 1), std::string::npos) << run.output;
}

// A modder checks a folder and then plays it: the game runs on that folder, not on the shipped one.
TEST(ContentFolder, TheGameChecksAndPlaysTheFolderGiven) {
    ContentCopy content;
    // json::array keeps this a list of one wave; plain braces around a single JSON value can be
    // taken as a copy of that value.
    content.Edit(kChapter, [](nlohmann::json& j) { j["waves"] = nlohmann::json::array({j["waves"][0]}); });
    // Here the folder comes from --content and --check-content has no path of its own; the other
    // tests give the path to --check-content directly.
    const auto check = Hordeway({"--check-content", "--content", content.dir()});
    EXPECT_EQ(check.exitCode, 0) << check.output;
    EXPECT_THAT(check.output, HasSubstr("content OK: " + content.dir()));

    const fs::path report = content.profile().parent_path() / "run.json";
    const auto run =
        Hordeway({"--headless", "--autoplay", "--chapter", "0", "--seed", "3", "--content", content.dir(),
                  "--profile", content.profile().string(), "--report", report.string()});
    // Stops here on failure, since the report read next may not exist and parsing an empty stream
    // throws.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(report);
    const auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["max_round"], 1) << "the edited chapter has one wave; the shipped one has more";
}

// Whatever the check lets through must load and play: the first chapter with its numbers at the
// largest the schemas allow where they cost memory or time (the city's reach, sizes, crowds).
TEST(ContentFolder, ContentAtTheLimitsOfTheCheckPlays) {
    ContentCopy content;
    // 2000 is the same bound the refusal cases above run into, here met exactly. The four anchors
    // cross the area corner to corner, along one side and across again: about 5657 + 4000 + 5657 =
    // 15314 units of path.
    content.Edit(kChapter, [](nlohmann::json& j) {
        j["level"]["ground"]["size"] = {2000, 2000, 2000};
        j["level"]["buildings"][0]["size"] = {2000, 2000, 2000};
        j["level"]["buildings"][0]["yaw"] = 360;
        auto& path = j["waves"][0]["path"];
        path["anchors"] = {{-2000, 0, -2000}, {2000, 0, 2000}, {-2000, 0, 2000}, {2000, 0, -2000}};
        path["speed"] = 1000;
        path["explosiveCount"] = 200;
        auto& plan = j["waves"][0]["spawnData"];
        plan["maxSpawnCount"] = 2048;
        plan["maxCount"] = 1000;
        plan["startSpawnRate"] = 3600;
        plan["restDuration"] = 3600;
    });
    const auto check = Hordeway({"--check-content", content.dir()});
    // If the check refused these numbers, the run below would only show a refusal and say nothing
    // about playing at the limits.
    ASSERT_EQ(check.exitCode, 0) << check.output.substr(0, 2000);
    const auto run = Hordeway({"--headless", "--chapter", "0", "--frames", "300", "--seed", "1", "--content",
                               content.dir(), "--profile", content.profile().string()});
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0) << run.output.substr(0, 4000);
    // The exit code alone would not show an error that was logged while the game carried on.
    EXPECT_THAT(run.output, Not(HasSubstr("ERROR")));
}

}  // namespace
