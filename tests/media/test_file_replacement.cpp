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

// What is not a regular file is never replaced: a rename would put a plain file in the place of
// a device, a FIFO or a folder. (Only fixtures of the test's own: were this to fail on /dev/null,
// it would replace the machine's.)
TEST_F(FileReplacementTest, OnlyARegularFileIsReplaced) {
    const std::string fifo = (dir_ / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {fifo, "cannot write " + fifo + ": not a regular file"},
        {dir_.string(), "cannot write " + dir_.string() + ": Is a directory"},
        {"", "cannot write a file without a name"},
    };
    for (const Case& c : cases) {
        gfx::FileReplacement file(c.path);
        EXPECT_FALSE(file.ok()) << c.path;
        EXPECT_FALSE(file.commit()) << c.path;
        EXPECT_EQ(file.error(), c.error);
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(entries(), 1u);
}

// A new file never takes the name of one that is there, however it got there.
TEST_F(FileReplacementTest, ANewFileNeverTakesAnExistingName) {
    const std::string path = (dir_ / "curvisca-0001.png").string();
    {
        gfx::FileReplacement file(path);
        write(file.temp_path(), "first");
        // Made after the temporary file, as by another program at the same moment.
        write(path, "theirs");
        EXPECT_FALSE(file.commit_new());
        EXPECT_TRUE(file.taken());
    }
    EXPECT_EQ(read(path), "theirs");
    EXPECT_EQ(entries(), 1u);
    const std::string free_path = (dir_ / "curvisca-0002.png").string();
    gfx::FileReplacement file(free_path);
    write(file.temp_path(), "second");
    ASSERT_TRUE(file.commit_new()) << file.error();
    EXPECT_FALSE(file.taken());
    EXPECT_EQ(read(free_path), "second");
    EXPECT_EQ(entries(), 2u);
}

}  // namespace
