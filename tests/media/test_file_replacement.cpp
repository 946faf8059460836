#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "media/file_replacement.h"
#include "support/scratch.h"

namespace {

namespace fs = std::filesystem;

class FileReplacementTest : public ::testing::Test {
protected:
    static void write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
    static std::string read(const fs::path& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {})); }

    ScratchFolder scratch_;
    fs::path dir_ = scratch_.path();
};

TEST_F(FileReplacementTest, TheEarlierFileStaysUntilCommitAndIsThenReplacedWhole) {
    const std::string path = (dir_ / "out.png").string();
    write(path, "earlier");
    gfx::FileReplacement file(path);
    ASSERT_TRUE(file.ok()) << file.error();
    EXPECT_EQ(fs::path(file.temp_path()).parent_path(), dir_);
    write(file.temp_path(), "new");
    EXPECT_EQ(read(path), "earlier");
    ASSERT_TRUE(file.commit()) << file.error();
    EXPECT_EQ(read(path), "new");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(FileReplacementTest, DroppedWithoutCommitItLeavesNothingAndTheEarlierFileUntouched) {
    const std::string path = (dir_ / "out.gif").string();
    write(path, "earlier");
    {
        gfx::FileReplacement file(path);
        write(file.temp_path(), "half");
    }
    EXPECT_EQ(read(path), "earlier");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(FileReplacementTest, TheFileGetsTheUmasksPermissions) {
    const mode_t old = ::umask(022);
    const std::string path = (dir_ / "out.png").string();
    gfx::FileReplacement file(path);
    ASSERT_TRUE(file.commit()) << file.error();
    ::umask(old);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(FileReplacementTest, AFolderThatCannotHoldItIsOneLineNamingTheFile) {
    const std::string path = (dir_ / "missing" / "out.png").string();
    gfx::FileReplacement file(path);
    EXPECT_FALSE(file.ok());
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(file.error(), "cannot write " + path + ": No such file or directory");
}

}  // namespace
