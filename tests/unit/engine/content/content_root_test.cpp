/*
 * Runs ContentRoot over two fixture trees, one that must load without faults and one whose
 * documents each fail in a known way. A document names its schema in "$schema", that schema may
 * refer to other files, and faults come back as text lines of the form "file: pointer: message".
 * The helpers split that text so that both the wording and the number of lines are checked. Tests
 * that edit files work on a temporary copy, which keeps the shared fixtures unchanged. The last
 * group checks the order in which candidate content folders are tried.
 */
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/ContentRoot.h"
#include "engine/content/Schema.h"

namespace {

namespace fs = std::filesystem;
using engine::content::ContentRoot;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The macro must be defined by the build as a string literal. Tests only read these two trees.
const fs::path kGood = fs::path(HORDEWAY_TEST_FIXTURES) / "content" / "good";
const fs::path kBroken = fs::path(HORDEWAY_TEST_FIXTURES) / "content" / "broken";

// Gives one line more than there are newlines, so empty text yields one empty line. With "a\nb"
// the first round takes "a" and moves start to 2, the second takes "b" and moves it to 4, past the
// size of 3, which ends the loop.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The <= matters for text ending in a newline: with "a\n" start reaches 2, equal to the size,
    // and a last empty line is added. A stray newline at the end of an error therefore changes the
    // count and is noticed.
    while (start <= text.size()) {
        // find returns npos, the largest value there is, when no newline is left; min turns that
        // into the end of the text.
        const auto end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A copy of a fixture tree that a test may edit.
class TreeCopy {
  public:
    explicit TreeCopy(const fs::path& from) {
        // The counter separates copies within one process, and the process id separates test
        // processes that run at the same time.
        static std::atomic<int> counter{0};
        _path = fs::temp_directory_path() /
                ("hordeway-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A crashed run with the same process id may have left this folder behind, and fs::copy
        // reports an error for files that already exist.
        fs::remove_all(_path);
        fs::copy(from, _path, fs::copy_options::recursive);
    }
    ~TreeCopy() {
        // The overload with an error code does not throw on a file system error. An exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    // Two objects with the same path would both delete the folder, the first while the other still
    // needs it.
    TreeCopy(const TreeCopy&) = delete;
    TreeCopy& operator=(const TreeCopy&) = delete;

    const fs::path& path() const { return _path; }
    // Replaces the whole file, making its folders if needed. The stream is a temporary that closes
    // at the end of the statement, so the text can be read by the very next line of the test.
    // Binary mode keeps newlines as given.
    void Write(const std::string& name, const std::string& text) const {
        fs::create_directories((_path / name).parent_path());
        std::ofstream(_path / name, std::ios::binary | std::ios::trunc) << text;
    }

  private:
    fs::path _path;
};

TEST(ContentRoot, GoodTreeLoadsAndChecksClean) {
    ContentRoot content(kGood);
    EXPECT_THAT(content.CheckTree(), IsEmpty());

    // Both schemas define a pointer that common.schema.json defines differently ("/definitions/x",
    // "/definitions/level"), and both documents use both: they pass only when every ref resolves in
    // its own file.
    auto talents = content.LoadDocument("talents.json");
    // The loaded value may be used only after this check; the error text is printed if it fails.
    ASSERT_TRUE(talents.ok()) << talents.error();
    EXPECT_EQ(talents->at("talents").size(), 3u);
    EXPECT_EQ(talents->at("talents")[0].at("rank"), 2);
    EXPECT_EQ(talents->at("$schema"), "schemas/talents.schema.json") << "the document comes back as written";

    auto chapter = content.LoadDocument("chapters/chapter1.json");
    ASSERT_TRUE(chapter.ok()) << chapter.error();
    // Two levels of children are followed, so the schema's rule for nested layouts must have
    // accepted an item inside an item.
    EXPECT_EQ(chapter->at("layout").at("children")[0].at("children")[1].at("name"), "bank");
}

// Each broken document and the lines its error must hold, in order, and nothing else.
struct BrokenCase {
    // Relative to the broken tree. Its stem becomes the test's name, so two rows may not differ
    // only in folder or extension.
    const char* file;
    // Each entry need only be part of its line, but the number of entries must match exactly.
    std::vector<std::string> lines;
};

// GoogleTest finds this by the argument's type and prints the file name instead of the struct's
// raw bytes.
void PrintTo(const BrokenCase& row, std::ostream* os) {
    *os << row.file;
}

class BrokenDocument : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenDocument, NamesFilePointerAndExpectation) {
    const BrokenCase& row = GetParam();
    ContentRoot content(kBroken);
    auto loaded = content.LoadDocument(row.file);
    ASSERT_FALSE(loaded.ok()) << row.file << " should not load";
    const std::vector<std::string> lines = SplitLines(loaded.error());
    // Also guards the loop below, which uses one index for both lists.
    ASSERT_EQ(lines.size(), row.lines.size()) << loaded.error();
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_THAT(lines[i], HasSubstr(row.lines[i]));
}

// Numbers in a pointer count array items from 0, so /talents/2 is the third talent. Where the
// schema itself is broken, the first line names the document and the next one the schema file and
// the place in it. In several_errors.json the faults inside the waves come before the one at the
// root. The schema that schema_outside_root.json asks for does exist in the good tree, but
// reaching it through ".." must be refused as if it did not.
INSTANTIATE_TEST_SUITE_P(
    ContentRoot, BrokenDocument,
    ::testing::Values(
        BrokenCase{"wrong_type.json",
                   {"wrong_type.json: /talents/2/valuePerLevel: expected number, got string \"lots\""}},
        BrokenCase{"missing_required.json",
                   {"missing_required.json: /talents/0: missing required property 'id'"}},
        BrokenCase{"bad_enum.json",
                   {"bad_enum.json: /talents/0/kind: expected one of \"attack\", \"defence\", \"economy\", "
                    "got string \"lava\""}},
        BrokenCase{"unknown_property.json", {"unknown_property.json: /talents/0/colour: unknown property"}},
        BrokenCase{
            "rule_from_other_file.json",
            {"rule_from_other_file.json: /talents/0/maxLevel: expected number greater than or equal to 1, "
             "got integer 0"}},
        BrokenCase{"same_pointer_other_file.json",
                   {"same_pointer_other_file.json: /talents/0/badge: expected string, got integer 7",
                    "same_pointer_other_file.json: /talents/0/rank: expected integer, got string \"high\""}},
        BrokenCase{
            "deep_in_recursion.json",
            {"deep_in_recursion.json: /layout/children/0/children/1/name: expected string, got integer 3"}},
        BrokenCase{
            "several_errors.json",
            {"several_errors.json: /waves/0/zombies: expected integer, got string \"many\"",
             "several_errors.json: /waves/1/boss: expected a string matching \"^[a-z][a-zA-Z0-9]*$\", got "
             "string \"Big Brute\"",
             "several_errors.json: /waves/2/zombies: expected number greater than or equal to 1, got "
             "integer 0",
             "several_errors.json: /: missing required property 'layout'"}},
        BrokenCase{"parse_error.json", {"parse_error.json: parse error at line 4, column"}},
        BrokenCase{"unknown_schema.json",
                   {"unknown_schema.json: /$schema: no schema file \"schemas/talent.schema.json\""}},
        BrokenCase{
            "schema_outside_root.json",
            {"schema_outside_root.json: /$schema: no schema file \"../good/schemas/talents.schema.json\""}},
        BrokenCase{"no_schema.json", {"no_schema.json: /: missing \"$schema\""}},
        BrokenCase{"not_an_object.json", {"not_an_object.json: /: expected an object"}},
        BrokenCase{"missing.json", {"missing.json: no such file in"}},
        BrokenCase{
            "uses_dangling_ref.json",
            {"uses_dangling_ref.json: /$schema: cannot be checked, its schema is broken",
             "schemas/dangling_ref.schema.json: /properties/speed/$ref: "
             "\"common.schema.json#/definitions/speed\" points at nothing in schemas/common.schema.json"}},
        BrokenCase{
            "uses_missing_file_ref.json",
            {"uses_missing_file_ref.json: /$schema: cannot be checked, its schema is broken",
             "schemas/missing_file_ref.schema.json: /properties/reward/$ref: "
             "\"rewards.schema.json#/definitions/reward\" names schemas/rewards.schema.json, which does "
             "not exist"}},
        BrokenCase{
            "uses_bad_keyword.json",
            {"uses_bad_keyword.json: /$schema: cannot be checked, its schema is broken",
             "schemas/bad_keyword.schema.json: /properties/title/type: expected one of \"array\", "
             "\"boolean\", \"integer\", \"null\", \"number\", \"object\", \"string\" or array, got string "
             "\"text\""}},
        BrokenCase{"uses_unparsable_schema.json",
                   {"uses_unparsable_schema.json: /$schema: cannot be checked, its schema is broken",
                    "schemas/unparsable.schema.json: parse error at line 6, column"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) {
        // Turns "wrong_type.json" into "wrong_type", because a test name may not contain a dot.
        return fs::path(info.param.file).stem().string();
    });

TEST(ContentRoot, CheckTreeCollectsEveryBrokenFileInOrder) {
    const std::vector<std::string> lines = ContentRoot(kBroken).CheckTree();
    // The file each line is about, in first-seen order.
    std::vector<std::string> named;
    // Cuts each line at its first ": ", so "bad_enum.json: /talents/0/kind: expected ..." gives
    // "bad_enum.json". A file with several faults is added once, and the linear search keeps the
    // order of the report, which a sorted set would hide.
    for (const auto& line : lines) {
        const std::string file = line.substr(0, line.find(": "));
        if (std::find(named.begin(), named.end(), file) == named.end()) named.push_back(file);
    }
    // Alphabetical, so the report does not depend on the order in which the file system lists a
    // folder. missing.json is absent because there is no such file to come across.
    const std::vector<std::string> documents = {"bad_enum.json",
                                                "deep_in_recursion.json",
                                                "missing_required.json",
                                                "no_schema.json",
                                                "not_an_object.json",
                                                "parse_error.json",
                                                "rule_from_other_file.json",
                                                "same_pointer_other_file.json",
                                                "schema_outside_root.json",
                                                "several_errors.json",
                                                "unknown_property.json",
                                                "unknown_schema.json",
                                                "uses_bad_keyword.json",
                                                "uses_dangling_ref.json",
                                                "uses_missing_file_ref.json",
                                                "uses_unparsable_schema.json",
                                                "wrong_type.json"};
    std::vector<std::string> namedDocuments;
    // Broken schemas have lines of their own in the report; they are dropped here so that only
    // documents are compared.
    std::copy_if(named.begin(), named.end(), std::back_inserter(namedDocuments),
                 [](const std::string& file) { return !file.starts_with("schemas/"); });
    EXPECT_EQ(namedDocuments, documents);
    EXPECT_THAT(lines, ::testing::Contains(HasSubstr("several_errors.json: /waves/2/zombies")))
        << "every error of a file is kept, not only its first";
}

TEST(ContentRoot, CheckTreeReportsSchemasNoDocumentUses) {
    TreeCopy tree(kGood);
    // The comma before the closing brace is what makes this text unparsable.
    tree.Write("schemas/spare.schema.json", "{ \"type\": \"object\", }");
    tree.Write("schemas/orphan_ref.schema.json", R"({ "items": { "$ref": "gone.schema.json" } })");
    // ElementsAre allows no further lines, so the good files copied along must stay free of
    // faults. The order is by name: orphan_ref comes first although it was written second.
    EXPECT_THAT(ContentRoot(tree.path()).CheckTree(),
                ::testing::ElementsAre(
                    HasSubstr("schemas/orphan_ref.schema.json: /items/$ref: \"gone.schema.json\" names "
                              "schemas/gone.schema.json, which does not exist"),
                    HasSubstr("schemas/spare.schema.json: parse error at line 1")));
}

TEST(ContentRoot, CheckTreeOnMissingFolderSaysSo) {
    // A missing folder must give a line of its own, since an empty list would read as a tree with
    // no faults.
    const auto lines = ContentRoot(kGood / "nowhere").CheckTree();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr("nowhere: content folder not found"));
}

TEST(ContentRoot, SchemaIsReadOnceUntilOneOfItsFilesChanges) {
    TreeCopy tree(kGood);
    ContentRoot content(tree.path());
    auto first = content.GetSchema("schemas/talents.schema.json");
    auto again = content.GetSchema("schemas/talents.schema.json");
    ASSERT_TRUE(first.ok() && again.ok());
    // The same address both times means the second call was served from the cache, not from a
    // fresh read that happened to be equal.
    EXPECT_EQ(first.value().get(), again.value().get());

    // talents.json has "maxLevel": 5; the rule lives in the file talents.schema.json refers to.
    tree.Write("schemas/common.schema.json", R"({
  "definitions": {
    "id": { "type": "string" },
    "level": { "type": "integer", "minimum": 10 },
    "x": { "type": "integer" }
  }
})");
    // The same ContentRoot is used again. Only the common file was edited, so the cached talents
    // schema has to be dropped because of a file it refers to, not because of its own.
    auto edited = content.LoadDocument("talents.json");
    ASSERT_FALSE(edited.ok());
    EXPECT_THAT(edited.error(),
                HasSubstr("talents.json: /talents/0/maxLevel: expected number greater than or "
                          "equal to 10, got integer 5"));
    EXPECT_THAT(edited.error(), HasSubstr("talents.json: /talents/2/maxLevel"));
    // The first result still holds the old schema, so the new one cannot have been placed at the
    // same address and the comparison means something.
    EXPECT_NE(content.GetSchema("schemas/talents.schema.json").value().get(), first.value().get());
}

TEST(ContentRoot, FreeFunctionsShareOneCachePerRootAndSeeEdits) {
    TreeCopy tree(kGood);
    // Fills the cache for this root before the edit; without it the later calls would show nothing
    // about stale data.
    ASSERT_TRUE(engine::content::LoadDocument(tree.path(), "talents.json").ok());
    EXPECT_THAT(engine::content::CheckTree(tree.path()), IsEmpty());

    // Still valid JSON with a valid schema name, but the talent has only an id. The fault can
    // therefore come only from checking the new text.
    tree.Write("talents.json", R"({ "$schema": "schemas/talents.schema.json", "talents": [{ "id": "a" }] })");
    auto broken = engine::content::LoadDocument(tree.path(), "talents.json");
    ASSERT_FALSE(broken.ok());
    EXPECT_THAT(broken.error(), HasSubstr("talents.json: /talents/0: missing required property 'kind'"));
    EXPECT_THAT(engine::content::CheckTree(tree.path()), ::testing::Contains(HasSubstr("talents.json:")));
}

// Which candidate folders exist, and which one FindContentRoot must pick.
struct RootCase {
    const char* name;
    bool besideExe;
    bool installed;
    // Compared after joining it to the sandbox path, so it must match the folders that the test
    // creates.
    const char* expected;  // relative to the sandbox
};

void PrintTo(const RootCase& row, std::ostream* os) {
    *os << row.name;
}

class FindContentRootTest : public ::testing::TestWithParam<RootCase> {};

// Builds a small install layout with only the folders the row asks for, then compares the path
// that comes back.
TEST_P(FindContentRootTest, PicksFirstExisting) {
    const RootCase& row = GetParam();
    TreeCopy sandbox(kGood / "chapters");  // any small folder will do as a start
    const fs::path exeDir = sandbox.path() / "bin";
    fs::create_directories(exeDir);
    if (row.besideExe) fs::create_directories(exeDir / "content");
    // Lies beside bin, not in it, so the search has to go up one level from the program's folder.
    if (row.installed) fs::create_directories(sandbox.path() / "share" / "hordeway" / "content");
    // Never created. The last row thus shows that the built-in path is returned even when it does
    // not exist.
    const fs::path builtIn = sandbox.path() / "source-content";

    const fs::path found = engine::content::FindContentRoot(exeDir, builtIn);
    // Both sides are normalised as text, so a result such as bin/../share equals share. This needs
    // no folder on disk, which the built-in case relies on.
    EXPECT_EQ(found.lexically_normal(), (sandbox.path() / row.expected).lexically_normal());
}

// The first row creates both folders, which proves the order; with one folder it would only prove
// that the folder is found.
INSTANTIATE_TEST_SUITE_P(ContentRoot, FindContentRootTest,
                         ::testing::Values(RootCase{"BesideExeWins", true, true, "bin/content"},
                                           RootCase{"InstalledShareNext", false, true,
                                                    "share/hordeway/content"},
                                           RootCase{"BuiltInLast", false, false, "source-content"}),
                         [](const ::testing::TestParamInfo<RootCase>& info) { return info.param.name; });

}  // namespace
