// Where --screenshot may point: a new file is written; a folder or a device node in the way is refused
// with a reason (it used to say "Success", or replace /dev/full with a picture).
#include <filesystem>
#include <sys/stat.h>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/ScreenshotWriter.h"

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(ScreenshotWriter, WritesANewFileAndRefusesWhatIsNotOne) {
    testing_support::TempDir dir;
    const std::vector<uint8_t> pixels(4 * 4 * 4, 200);
    ASSERT_TRUE(engine::WritePng(dir / "shot.png", 4, 4, pixels, true).ok());
    EXPECT_GT(fs::file_size(dir / "shot.png"), 0u);

    fs::create_directory(dir / "folder");
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    for (const char* name : {"folder", "pipe"}) {
        SCOPED_TRACE(name);
        auto written = engine::WritePng(dir / name, 4, 4, pixels, true);
        ASSERT_FALSE(written.ok());
        EXPECT_THAT(written.error(), HasSubstr("it exists and is not a regular file"));
        EXPECT_THAT(written.error(), Not(HasSubstr("Success")));
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_TRUE(fs::is_fifo(dir / "pipe")) << "the node in the way is left as it was";
    EXPECT_FALSE(fs::exists(dir / "pipe.partial"));
}

}  // namespace
