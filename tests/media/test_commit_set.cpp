#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "media/commit_set.h"
#include "media/file_replacement.h"
#include "support/scratch.h"

namespace {

namespace fs = std::filesystem;

// The names in `dir` with each file's bytes, sorted.
std::vector<std::string> contents(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        out.push_back(entry.path().filename().string() + "=" + file_bytes(entry.path()));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Names f1, f2... after the highest of them in the folder, planned as the frames' are;
// `after_first_plan` runs once, as another program might between a plan and the renames.
class Numbered final : public gfx::NewNames {
public:
    explicit Numbered(fs::path folder, std::function<void(const Numbered&)> after_first_plan = {})
        : folder_(std::move(folder)), after_first_plan_(std::move(after_first_plan)) {}
    bool plan(std::size_t, std::string&) override {
        next_ = 1;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            const std::string name = entry.path().filename();
            if (name.size() > 1 && name[0] == 'f') next_ = std::max(next_, std::stoi(name.substr(1)) + 1);
        }
        if (plans_++ == 0 && after_first_plan_) after_first_plan_(*this);
        return true;
    }
    std::string name(std::size_t i) const override { return "f" + std::to_string(next_ + static_cast<int>(i)); }
    int plans() const { return plans_; }

private:
    fs::path folder_;
    std::function<void(const Numbered&)> after_first_plan_;
    int next_ = 1;
    int plans_ = 0;
};

class CommitSetTest : public ::testing::Test {
protected:
    // A claimed file with `text` written into it.
    std::unique_ptr<gfx::FileReplacement> claim(const std::string& name, const std::string& text,
                                                gfx::FileReplacement::Claim how = gfx::FileReplacement::Claim::kPath) {
        auto file = std::make_unique<gfx::FileReplacement>((dir_ / name).string(), how);
        EXPECT_TRUE(file->ok()) << file->error();
        EXPECT_EQ(::write(file->fd(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
        return file;
    }

    ScratchFolder scratch_;
    fs::path dir_ = scratch_.path();
};

TEST_F(CommitSetTest, EveryFileTakesItsNameAndTheEarlierOnesGo) {
    std::ofstream(dir_ / "a.png") << "earlier a";
    auto a = claim("a.png", "new a");
    auto b = claim("b.gif", "new b");
    auto frame = claim("frame", "new frame", gfx::FileReplacement::Claim::kNewInFolder);
    Numbered names(dir_);
    gfx::CommitSet set;
    set.replace(*a);
    set.replace(*b);
    set.add_new({frame.get()}, names);
    ASSERT_TRUE(set.commit()) << set.error();
    EXPECT_EQ(contents(dir_), (std::vector<std::string>{"a.png=new a", "b.gif=new b", "f1=new frame"}));
}

// A step that fails after others have taken their names puts every one of them back: here a
// name too long for the folder, the last to be given.
TEST_F(CommitSetTest, AFailureAfterSomeNamesPutsEveryOneBack) {
    std::ofstream(dir_ / "a.png") << "earlier a";
    std::ofstream(dir_ / "f1") << "earlier frame";
    auto a = claim("a.png", "new a");
    auto b = claim("b.gif", "new b");
    auto first = claim("frame", "first", gfx::FileReplacement::Claim::kNewInFolder);
    auto second = claim("frame", "second", gfx::FileReplacement::Claim::kNewInFolder);
    class TooLong final : public gfx::NewNames {
        bool plan(std::size_t, std::string&) override { return true; }
        std::string name(std::size_t i) const override { return i == 0 ? "f2" : std::string(300, 'x'); }
    } names;
    const std::vector<std::string> before = contents(dir_);
    {
        gfx::CommitSet set;
        set.replace(*a);
        set.replace(*b);
        set.add_new({first.get(), second.get()}, names);
        EXPECT_FALSE(set.commit());
        EXPECT_EQ(set.error(), "cannot write " + (dir_ / std::string(300, 'x')).string() + ": File name too long");
    }
    a.reset();
    b.reset();
    first.reset();
    second.reset();
    EXPECT_EQ(contents(dir_), (std::vector<std::string>{"a.png=earlier a", "f1=earlier frame"}));
}

// Before any name changes, every name is looked at: a folder put in a file's place stops the
// commit with nothing renamed.
TEST_F(CommitSetTest, ANameThatCannotBeGivenStopsItBeforeAnyRename) {
    std::ofstream(dir_ / "a.png") << "earlier a";
    auto a = claim("a.png", "new a");
    auto b = claim("b.wav", "new b");
    fs::create_directory(dir_ / "b.wav");
    gfx::CommitSet set;
    set.replace(*a);
    set.replace(*b);
    EXPECT_FALSE(set.commit());
    EXPECT_EQ(set.error(), "cannot write " + (dir_ / "b.wav").string() + ": Is a directory");
    EXPECT_EQ(file_bytes(dir_ / "a.png"), "earlier a");
}

// A name another program takes at the instant of its rename is left to it, and the files from
// there on are named after it: the run is never refused for it.
TEST_F(CommitSetTest, ANameTakenAtThatInstantHasTheRestNumberedOnAfterIt) {
    std::vector<std::unique_ptr<gfx::FileReplacement>> frames;
    std::vector<gfx::FileReplacement*> files;
    for (const char* text : {"one", "two", "three"}) {
        frames.push_back(claim("frame", text, gfx::FileReplacement::Claim::kNewInFolder));
        files.push_back(frames.back().get());
    }
    Numbered names(dir_, [this](const Numbered& planned) { std::ofstream(dir_ / planned.name(1)) << "theirs"; });
    gfx::CommitSet set;
    set.add_new(files, names);
    ASSERT_TRUE(set.commit()) << set.error();
    EXPECT_EQ(contents(dir_), (std::vector<std::string>{"f1=one", "f2=theirs", "f3=two", "f4=three"}));
    EXPECT_EQ(names.plans(), 2);
}

}  // namespace
