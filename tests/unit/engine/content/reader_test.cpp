/*
 * Checks typed reads from a JSON document, covering both the values they return and the exact
 * error lines they leave. A table of cases each runs one read on a fresh reader, and the full
 * error list is compared. Two further tests use one reader for many reads and for errors raised
 * through readers derived from it. Error lines have the form source name, JSON pointer, message,
 * and a bad read records its line and lets the caller go on.
 */
#include "engine/content/Reader.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using engine::content::Reader;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shared by every test and never changed. The expected messages quote its values and positions, so
// an edit here must be matched there: "big" must stay above 127 to overflow an int8_t, and
// "position" must not have three items.
const nlohmann::json kDocument = nlohmann::json::parse(R"({
  "count": 3,
  "ratio": 0.25,
  "whole": 4,
  "name": "scout",
  "flag": true,
  "big": 300,
  "negative": -1,
  "nothing": null,
  "points": [1, 2.5, "three"],
  "position": [1, 2],
  "a/b~c": 1,
  "talents": [{ "id": "a", "valuePerLevel": 1 }, { "id": "b", "valuePerLevel": -2 }]
})");

// One read against kDocument and the error lines it must leave behind.
struct ReadCase {
    // Also becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    std::function<void(const Reader&)> read;
    std::vector<std::string> errors;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReadCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ReadCase& row, std::ostream* os) {
    *os << row.name;
}

class ReaderRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReaderRead, RecordsExactlyTheExpectedErrors) {
    const ReadCase& row = GetParam();
    Reader reader("unit.json", kDocument);
    row.read(reader);
    // Compares whole lists, so an additional, repeated or reordered error fails the case as surely
    // as a missing one.
    EXPECT_EQ(reader.Errors(), row.errors);
}

// Range limits in the messages follow the requested type: 300 read as int8_t reports -128 to 127.
// The unsigned case expects a 32-bit unsigned int. A missing property is reported at its parent,
// which for the root is written "/", while a value of the wrong kind is reported at its own
// pointer.
INSTANTIATE_TEST_SUITE_P(
    Reader, ReaderRead,
    ::testing::Values(ReadCase{"IntegerFromString",
                               [](const Reader& r) { EXPECT_EQ(r.Require<int>("name"), 0); },
                               {"unit.json: /name: expected integer, got string \"scout\""}},
                      ReadCase{"IntegerFromFraction",
                               [](const Reader& r) { r.Require<int>("ratio"); },
                               {"unit.json: /ratio: expected integer, got number 0.25"}},
                      ReadCase{"IntegerOutOfRange",
                               [](const Reader& r) { r.Require<std::int8_t>("big"); },
                               {"unit.json: /big: expected integer from -128 to 127, got integer 300"}},
                      ReadCase{
                          "UnsignedFromNegative",
                          [](const Reader& r) { r.Require<unsigned>("negative"); },
                          {"unit.json: /negative: expected integer from 0 to 4294967295, got integer -1"}},
                      ReadCase{"MissingRequired",
                               [](const Reader& r) { r.Require<std::string>("title"); },
                               {"unit.json: /: missing required property 'title'"}},
                      ReadCase{"OptionalOfWrongKindIsAnError",
                               [](const Reader& r) { EXPECT_EQ(r.Optional<bool>("name", true), true); },
                               {"unit.json: /name: expected boolean, got string \"scout\""}},
                      ReadCase{"ListItemPointsAtTheItem",
                               [](const Reader& r) { r.Require<std::vector<float>>("points"); },
                               {"unit.json: /points/2: expected number, got string \"three\""}},
                      ReadCase{"FixedSizeArray",
                               [](const Reader& r) { r.Require<std::array<float, 3>>("position"); },
                               {"unit.json: /position: expected array of 3, got array of 2"}},
                      ReadCase{"MissingChildIsReportedOnce",
                               [](const Reader& r) {
                                   // This step records the only error. The reader it returns then
                                   // yields 0, the caller's fallback or an empty list, so one
                                   // absent object does not set off a chain of messages.
                                   const Reader wave = r.Child("wave");
                                   EXPECT_TRUE(wave.IsMissing());
                                   EXPECT_EQ(wave.Require<int>("zombies"), 0);
                                   EXPECT_EQ(wave.Optional<int>("boss", 7), 7);
                                   EXPECT_THAT(wave.Items(), IsEmpty());
                                   // Even an explicit failure adds nothing on a missing reader.
                                   wave.Fail("a wave with zombies");
                               },
                               {"unit.json: /: missing required property 'wave'"}},
                      ReadCase{"IndexPastTheEnd",
                               [](const Reader& r) { EXPECT_TRUE(r.Child("talents").At(2).IsMissing()); },
                               {"unit.json: /talents: expected at least 3 items, got 2"}},
                      ReadCase{"ObjectExpected",
                               [](const Reader& r) {
                                   // Each line makes its own child reader, yet the same complaint
                                   // about "name" is kept once. The keys "x" and "y" are not
                                   // reported, since the value is no object to begin with.
                                   r.Child("name").Require<int>("x");
                                   r.Child("name").Require<int>("y");
                               },
                               {"unit.json: /name: expected object, got string \"scout\""}},
                      ReadCase{"SemanticFailAtTheValue",
                               [](const Reader& r) {
                                   for (const Reader& talent : r.Child("talents").Items()) {
                                       // The values are 1 and -2, so only index 1 fails. The
                                       // failure is raised on the child reader to make the pointer
                                       // end in the property and not in the item.
                                       if (talent.Require<float>("valuePerLevel") < 0) {
                                           talent.Child("valuePerLevel").Fail("a value of 0 or more");
                                       }
                                   }
                               },
                               {"unit.json: /talents/1/valuePerLevel: a value of 0 or more"}},
                      ReadCase{"KeysAreEscapedInPointers",
                               [](const Reader& r) { r.Require<std::string>("a/b~c"); },
                               {"unit.json: /a~1b~0c: expected string, got integer 1"}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(Reader, GoodReadsGiveValuesAndNoErrors) {
    Reader reader("unit.json", kDocument);
    EXPECT_EQ(reader.Require<int>("count"), 3);
    EXPECT_FLOAT_EQ(reader.Require<float>("whole"), 4.0f) << "an integer is a fine number";
    EXPECT_DOUBLE_EQ(reader.Require<double>("ratio"), 0.25);
    EXPECT_EQ(reader.Require<std::string>("name"), "scout");
    EXPECT_TRUE(reader.Require<bool>("flag"));
    EXPECT_EQ(reader.Optional<int>("absent", 9), 9);
    EXPECT_EQ(reader.Optional<int>("nothing", 5), 5) << "null reads as absent";
    EXPECT_EQ(reader.Optional<int>("count", 5), 3);

    const Reader second = reader.Child("talents").At(1);
    EXPECT_EQ(second.Pointer(), "/talents/1");
    EXPECT_EQ(second.Require<std::string>("id"), "b");
    EXPECT_EQ(reader.Child("talents").Size(), 2u);

    std::vector<std::string> keys;
    // Both keys are in alphabetical order in the document too, so this does not tell sorted order
    // from written order.
    for (const auto& [key, member] : reader.Child("talents").At(0).Members()) keys.push_back(key);
    EXPECT_THAT(keys, ElementsAre("id", "valuePerLevel"));

    // Comes after all the reads so that it covers them together, including the absent and null
    // optionals and those made through child readers.
    EXPECT_TRUE(reader.Ok());
    EXPECT_TRUE(reader.Finish().ok());
}

TEST(Reader, FinishGathersErrorsFromEveryDerivedReader) {
    Reader reader("unit.json", kDocument);
    const auto talents = reader.Child("talents").Items();
    talents[0].Require<int>("id");
    // The failure is returned as a complete line and is also recorded, as the Finish check below
    // shows.
    const engine::Error failed = talents[1].Fail("a talent other players can unlock");
    EXPECT_EQ(failed.message, "unit.json: /talents/1: a talent other players can unlock");

    const auto finished = reader.Finish();
    ASSERT_FALSE(finished.ok());
    // Lines appear in the order they were raised, joined by a newline with none at the end.
    EXPECT_EQ(finished.error(),
              "unit.json: /talents/0/id: expected integer, got string \"a\"\n"
              "unit.json: /talents/1: a talent other players can unlock");
}

}  // namespace
