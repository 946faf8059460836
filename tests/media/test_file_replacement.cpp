#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "media/file_replacement.h"
#include "support/scratch.h"

namespace {

namespace fs = std::filesystem;

class FileReplacementTest : public ::testing::Test {
protected:
    static void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
    static void put(const gfx::FileReplacement& file, const std::string& text) {
        ASSERT_EQ(::write(file.fd(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The names in `dir`, sorted.
    static std::vector<std::string> names(const fs::path& dir) {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(dir)) out.push_back(entry.path().filename());
        std::sort(out.begin(), out.end());
        return out;
    }

    ScratchFolder scratch_;
    fs::path dir_ = scratch_.path();
};

TEST_F(FileReplacementTest, TheEarlierFileStaysUntilCommitAndIsThenReplacedWhole) {
    const fs::path path = dir_ / "out.png";
    write(path, "earlier");
    gfx::FileReplacement file(path);
    ASSERT_TRUE(file.ok()) << file.error();
    put(file, "new");
    const std::vector<std::string> claimed = names(dir_);
    ASSERT_EQ(claimed.size(), 2u);
    // The temporary file beside it says whose it is, and stays out of *.png.
    EXPECT_EQ(claimed[0].rfind(".out.png.curvisca-", 0), 0u) << claimed[0];
    EXPECT_EQ(claimed[0].size(), std::string(".out.png.curvisca-XXXXXX").size()) << claimed[0];
    EXPECT_EQ(read(path), "earlier");
    ASSERT_TRUE(file.commit()) << file.error();
    EXPECT_EQ(file.fd(), -1);
    EXPECT_EQ(read(path), "new");
    EXPECT_EQ(names(dir_), std::vector<std::string>{"out.png"});
}

TEST_F(FileReplacementTest, DroppedWithoutCommitItLeavesNothingAndTheEarlierFileUntouched) {
    const fs::path path = dir_ / "out.gif";
    write(path, "earlier");
    for (const bool sealed : {false, true}) {
        gfx::FileReplacement file(path);
        put(file, "half");
        if (sealed) {
            ASSERT_TRUE(file.seal()) << file.error();
        }
    }
    EXPECT_EQ(read(path), "earlier");
    EXPECT_EQ(names(dir_), std::vector<std::string>{"out.gif"});
}

// A new file gets the umask's permissions; a file replaced keeps its own mode.
TEST_F(FileReplacementTest, ANewFileHasTheUmasksModeAndAReplacedOneKeepsItsOwn) {
    const mode_t old = ::umask(022);
    const fs::path fresh = dir_ / "new.png";
    const fs::path kept = dir_ / "kept.png";
    write(kept, "earlier");
    fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write);
    for (const fs::path& path : {fresh, kept}) {
        gfx::FileReplacement file(path);
        ASSERT_TRUE(file.commit()) << file.error();
    }
    ::umask(old);
    EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write);
    EXPECT_EQ(read(kept), "");
}

// A replaced file keeps its permission bits, but never set-user-ID, set-group-ID or sticky, which
// would pass to the new file's owner; and where root replaces another user's file, the new one
// is that user's, with its group, as writing through a shell's > leaves it.
TEST_F(FileReplacementTest, AReplacedFileKeepsItsBitsButNoPrivilegeAndItsOwner) {
    const fs::path path = dir_ / "shared.png";
    write(path, "earlier");
    ASSERT_EQ(::chmod(path.c_str(), 06777), 0);
    const passwd* nobody = ::getpwnam("nobody");
    const bool root = ::geteuid() == 0 && nobody != nullptr;
    if (root) {
        ASSERT_EQ(::chown(path.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        ASSERT_EQ(::chmod(path.c_str(), 07777), 0);
    }
    gfx::FileReplacement file(path);
    put(file, "new");
    ASSERT_TRUE(file.commit()) << file.error();
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0777u);
    EXPECT_EQ(read(path), "new");
    if (!root) GTEST_SKIP() << "the owner kept: only root can give a file to another user";
    EXPECT_EQ(info.st_uid, nobody->pw_uid);
    EXPECT_EQ(info.st_gid, nobody->pw_gid);
}

TEST_F(FileReplacementTest, AFolderThatCannotHoldItIsOneLineNamingTheFile) {
    const std::string path = (dir_ / "missing" / "out.png").string();
    gfx::FileReplacement file(path);
    EXPECT_FALSE(file.ok());
    EXPECT_EQ(file.fd(), -1);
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
        {dir_.string() + "/", "cannot write " + dir_.string() + "/: Is a directory"},
        {"", "cannot write a file without a name"},
    };
    for (const Case& c : cases) {
        gfx::FileReplacement file(c.path);
        EXPECT_FALSE(file.ok()) << c.path;
        EXPECT_FALSE(file.commit()) << c.path;
        EXPECT_EQ(file.error(), c.error);
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(names(dir_), std::vector<std::string>{"pipe"});
}

// Whatever took the file's place between the claim and the commit, a folder or a FIFO, stays,
// and so does everything else: the rename that would replace it is not made, the line says why,
// and the temporary file goes.
TEST_F(FileReplacementTest, ANameThatCannotBeTakenAtCommitKeepsEverythingAndSaysWhy) {
    struct Case {
        const char* what;
        void (*put_in_place)(const std::string& path);
        fs::file_type type;
        const char* reason;
    };
    const Case cases[] = {
        {"a folder", [](const std::string& path) { fs::create_directory(path); }, fs::file_type::directory,
         "Is a directory"},
        {"a FIFO", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); }, fs::file_type::fifo,
         "not a regular file"},
    };
    for (const Case& c : cases) {
        const std::string path = (dir_ / "out.wav").string();
        {
            gfx::FileReplacement file(path);
            put(file, "new");
            c.put_in_place(path);
            EXPECT_FALSE(file.commit()) << c.what;
            EXPECT_EQ(file.error(), "cannot write " + path + ": " + c.reason) << c.what;
            EXPECT_EQ(names(dir_), std::vector<std::string>{"out.wav"}) << c.what << ": the temporary file is gone";
        }
        EXPECT_EQ(fs::symlink_status(path).type(), c.type) << c.what << " was replaced";
        fs::remove(path);
    }
}

// As a shell's > does: a link is followed to its target, even when the target does not exist
// yet, and the link stays a link. The temporary file is made beside the target, so that the
// rename stays on its file system.
TEST_F(FileReplacementTest, ALinkIsFollowedToTheFileItNames) {
    fs::create_directory(dir_ / "elsewhere");
    write(dir_ / "elsewhere" / "real.png", "earlier");
    fs::create_symlink("elsewhere/real.png", dir_ / "link.png");
    fs::create_symlink("link.png", dir_ / "link-to-link.png");
    fs::create_symlink("elsewhere/new.png", dir_ / "dangling.png");
    struct Case {
        const char* link;
        fs::path target;
    };
    const Case cases[] = {
        {"link.png", dir_ / "elsewhere" / "real.png"},
        {"link-to-link.png", dir_ / "elsewhere" / "real.png"},
        {"dangling.png", dir_ / "elsewhere" / "new.png"},
    };
    for (const Case& c : cases) {
        const std::size_t there = names(dir_ / "elsewhere").size();
        gfx::FileReplacement file((dir_ / c.link).string());
        ASSERT_TRUE(file.ok()) << c.link << ": " << file.error();
        put(file, c.link);
        EXPECT_EQ(names(dir_ / "elsewhere").size(), there + 1) << c.link << ": no temporary file beside the target";
        ASSERT_TRUE(file.commit()) << file.error();
        EXPECT_TRUE(fs::is_symlink(dir_ / c.link)) << c.link;
        EXPECT_EQ(read(c.target), c.link);
    }
    EXPECT_EQ(names(dir_ / "elsewhere"), (std::vector<std::string>{"new.png", "real.png"}));

    fs::create_symlink("loop-b", dir_ / "loop-a");
    fs::create_symlink("loop-a", dir_ / "loop-b");
    gfx::FileReplacement loop((dir_ / "loop-a").string());
    EXPECT_EQ(loop.error(), "cannot write " + (dir_ / "loop-a").string() + ": Too many levels of symbolic links");
}

// Any name a folder can hold, up to its 255 bytes: the temporary file's name is cut to fit,
// at the start of a character, and still begins with the name whose it is.
TEST_F(FileReplacementTest, NamesOfUpTo255BytesAreWritten) {
    std::string accented;
    while (accented.size() + 2 <= 251) accented += "\xc3\xa8";  // è, two bytes
    const std::string names_to_try[] = {std::string(251, 'a') + ".png", std::string(248, 'b') + ".gif",
                                        "x" + accented + ".png", std::string(200, 'c') + ".wav"};
    for (const std::string& name : names_to_try) {
        ASSERT_LE(name.size(), 255u);
        gfx::FileReplacement file((dir_ / name).string());
        ASSERT_TRUE(file.ok()) << name.size() << " bytes: " << file.error();
        const std::vector<std::string> claimed = names(dir_);
        ASSERT_EQ(claimed.size(), 1u);
        const std::string& temp = claimed[0];
        EXPECT_LE(temp.size(), 255u);
        EXPECT_EQ(temp[0], '.');
        EXPECT_NE(temp.find(".curvisca-"), std::string::npos) << temp;
        const std::string kept = temp.substr(1, temp.find(".curvisca-") - 1);
        EXPECT_EQ(name.rfind(kept, 0), 0u) << temp;
        // All of the name where it fits, else at least all but the last character that would.
        EXPECT_GE(kept.size(), std::min(name.size(), std::size_t{255 - 17 - 3})) << temp;
        EXPECT_NE(static_cast<unsigned char>(name[kept.size()]) & 0xc0, 0x80) << "cut inside a character: " << temp;
        ASSERT_TRUE(file.commit()) << file.error();
        EXPECT_EQ(names(dir_), std::vector<std::string>{name});
        fs::remove(dir_ / name);
    }
}

// A new file never takes the name of one that is there, however it got there.
TEST_F(FileReplacementTest, ANewFileNeverTakesAnExistingName) {
    const fs::path path = dir_ / "curvisca-0001.png";
    {
        gfx::FileReplacement file(path);
        put(file, "first");
        // Made after the claim, as by another program at the same moment.
        write(path, "theirs");
        EXPECT_FALSE(file.commit_new());
        EXPECT_TRUE(file.taken());
        EXPECT_EQ(file.error(), "cannot write " + path.string() + ": File exists");
    }
    EXPECT_EQ(read(path), "theirs");
    EXPECT_EQ(names(dir_), std::vector<std::string>{"curvisca-0001.png"});
    const fs::path free_path = dir_ / "curvisca-0002.png";
    gfx::FileReplacement file(free_path);
    put(file, "second");
    ASSERT_TRUE(file.commit_new()) << file.error();
    EXPECT_FALSE(file.taken());
    EXPECT_EQ(read(free_path), "second");
    EXPECT_EQ(names(dir_), (std::vector<std::string>{"curvisca-0001.png", "curvisca-0002.png"}));
}

}  // namespace
