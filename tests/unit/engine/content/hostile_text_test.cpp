// Content text written to break the reader rather than to describe a game: numbers no double holds,
// nesting deep enough to exhaust the stack, keys given twice, schemas that multiply their faults.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/ContentRoot.h"
#include "engine/content/JsonText.h"
#include "engine/content/SchemaMessages.h"

namespace {

namespace fs = std::filesystem;
using engine::content::ContentRoot;
using engine::content::kMaxJsonDepth;
using engine::content::ParseJsonText;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Nested(2) gives "[[1]]". The depth counts brackets, so the inner text must add none if the total
// is to be exact.
std::string Nested(int depth, const std::string& inner = "1") {
    return std::string(static_cast<std::size_t>(depth), '[') + inner +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonText, TextThatCannotBeHeldIsAnErrorNamingTheFile) {
    struct Case {
        const char* name;
        // A std::string because several texts are put together at run time, one of them with
        // 100000 brackets on each side.
        std::string text;
        const char* message;  // empty: parses
    };
    // The limit is 64 levels. One bracket more puts the 65th at column 65, where the error must
    // point. An object around 64 arrays is also 65 levels, so both kinds share one count. The text
    // with 1000 brackets holds an escaped quote before its last one: a scanner that took it for
    // the end of the string would misread what follows. In the parse error, the closing brace is
    // the 7th character.
    const Case cases[] = {
        {"huge number", R"({"multiplier": 1e400})", "number overflow parsing '1e400'"},
        {"huge negative number", R"({"a": [-1e400]})", "number overflow parsing '-1e400'"},
        {"nesting past the limit", Nested(kMaxJsonDepth + 1),
         "line 1, column 65: nested deeper than 64 levels"},
        {"nesting far past the limit", Nested(100000), "nested deeper than 64 levels"},
        {"objects count as levels", "{\"a\":" + Nested(kMaxJsonDepth) + "}", "nested deeper than 64 levels"},
        {"nesting at the limit", Nested(kMaxJsonDepth), ""},
        {"brackets inside text are text", "{\"a\": \"" + std::string(1000, '[') + "\\\"[\"}", ""},
        {"a parse error", "{\"a\": }", "parse error at line 1, column 7"},
    };
    for (const Case& c : cases) {
        // Adds the case's name to a failure, as all cases share the same few checks.
        SCOPED_TRACE(c.name);
        auto parsed = ParseJsonText(c.text, "chapters/x.json");
        if (std::string(c.message).empty()) {
            EXPECT_TRUE(parsed.ok()) << parsed.error();
            continue;
        }
        ASSERT_FALSE(parsed.ok());
        EXPECT_THAT(parsed.error(), HasSubstr("chapters/x.json: "));
        EXPECT_THAT(parsed.error(), HasSubstr(c.message));
    }
}

TEST(JsonText, ARepeatedKeyKeepsTheLastValueAndIsNamedByItsPointer) {
    std::vector<std::string> warnings;
    // Only the second wave and "a~b/c" repeat a key. "speed" also occurs in the first wave and at
    // the root, but those are different objects and must not be reported. In a pointer "~" is
    // written ~0 and "/" is written ~1, so "a~b/c" becomes a~0b~1c.
    auto parsed = ParseJsonText(R"({"waves": [{"speed": 1}, {"speed": 2, "name": "b", "speed": 3}],
                                    "a~b/c": {"x": 1, "x": 2}, "speed": 4})",
                                "c.json", &warnings);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_EQ(parsed->at("waves")[1].at("speed"), 3);
    EXPECT_EQ(parsed->at("a~b/c").at("x"), 2);
    EXPECT_THAT(warnings,
                ElementsAre("c.json: /waves/1/speed: duplicate key; only the last of its values counts",
                            "c.json: /a~0b~1c/x: duplicate key; only the last of its values counts"));
}

// A content tree in a fresh folder.
class Tree {
  public:
    // Creates only the root and its schemas folder. Write adds no folders, so names must lie in
    // one of these two.
    Tree() {
        static std::atomic<int> counter{0};
        _path = fs::temp_directory_path() /
                ("hordeway-hostile-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(_path / "schemas");
    }
    ~Tree() {
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(_path / name, std::ios::binary | std::ios::trunc) << text;
    }
    const fs::path& path() const { return _path; }

  private:
    fs::path _path;
};

TEST(ContentRoot, ARepeatedKeyIsWarnedOnceHoweverOftenItsFileIsRead) {
    Tree tree;
    // The schema repeats "type" and the document repeats "n", so a warning is expected from each
    // of the two kinds of file.
    tree.Write("schemas/a.schema.json",
               R"({"type": "object", "type": "object", "properties": {"n": {"type": "integer"}}})");
    tree.Write("a.json", R"({"$schema": "schemas/a.schema.json", "n": 1, "n": 2})");
    ContentRoot content(tree.path());
    // Two loads and the tree check go over the same files, yet each repeated key may be listed
    // only once at the end.
    ASSERT_TRUE(content.LoadDocument("a.json").ok());
    ASSERT_TRUE(content.LoadDocument("a.json").ok());
    EXPECT_THAT(content.CheckTree(), IsEmpty()) << "a repeated key is a warning, not a fault";
    EXPECT_THAT(
        content.Warnings(),
        ElementsAre("a.json: /n: duplicate key; only the last of its values counts",
                    "schemas/a.schema.json: /type: duplicate key; only the last of its values counts"));
}

// A schema's `required` list naming one property 20,001 times used to be compared pair by pair, one
// fault per pair (gigabytes); now each repeated name is one line.
TEST(ContentRoot, ARepeatedRequiredNameIsOneFault) {
    Tree tree;
    std::string required = "\"id\"";
    // One "id" from the start plus 20000 more makes the 20001 in the message. "name" is listed
    // once and must not be mentioned.
    for (int i = 0; i < 20000; ++i) required += ", \"id\"";
    tree.Write("schemas/dup.schema.json", R"({"type": "object", "required": ["name", )" + required + "]}");
    tree.Write("dup.json", R"({"$schema": "schemas/dup.schema.json"})");
    ContentRoot content(tree.path());
    auto loaded = content.LoadDocument("dup.json");
    ASSERT_FALSE(loaded.ok());
    // The whole text is compared, so there can be no further line. The document also lacks both
    // required names, but that is not reported while its schema is broken.
    EXPECT_EQ(loaded.error(),
              "dup.json: /$schema: cannot be checked, its schema is broken:\n"
              "schemas/dup.schema.json: /required: \"id\" is listed 20001 times; name it once");
}

// Thousands of fault lines help nobody: the list stops at a cap and says how many more there were.
TEST(ContentRoot, TheFaultListIsCappedAndSaysHowManyWereLeftOut) {
    Tree tree;
    std::string items;
    // The comma goes before each item but the first, because JSON allows none at the end of a
    // list. Each of the 20000 strings is a fault of its own, as the schema wants integers.
    for (int i = 0; i < 20000; ++i) items += (i ? ", " : "") + std::string("\"x\"");
    tree.Write("schemas/many.schema.json", R"({"type": "object", "properties": {"n": {"type": "array",
                "items": {"type": "integer"}}}})");
    tree.Write("many.json", R"({"$schema": "schemas/many.schema.json", "n": [)" + items + "]}");
    ContentRoot content(tree.path());
    auto loaded = content.LoadDocument("many.json");
    ASSERT_FALSE(loaded.ok());
    const std::string& error = loaded.error();
    // Newlines stand between lines, so there is one line more than there are newlines.
    const auto lines = std::count(error.begin(), error.end(), '\n') + 1;
    // The reported faults plus the closing line that counts the rest. With 20000 faults and 19900
    // left out, 100 are shown and the text has 101 lines. A failure prints only the first 2000
    // characters.
    EXPECT_EQ(lines, static_cast<long>(engine::content::kMaxReportedFaults) + 1) << error.substr(0, 2000);
    EXPECT_THAT(error, HasSubstr("many.json: /n/0: expected integer, got string \"x\""));
    EXPECT_THAT(error, HasSubstr("many.json: 19900 more faults not shown"))
        << error.substr(error.size() - 300);
}

}  // namespace
