#include "surface/font_files.h"

#include <cstddef>
#include <cstdio>
#include <memory>

namespace gfx {

namespace {

// A real font file is a few tens of kilobytes; this bounds what a wrong path can make us read.
constexpr std::size_t kMaxFileBytes = 1 << 20;
constexpr int kSmallBaseScale = 320;
constexpr int kBaseScale = 1000;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

HersheyFont load_hershey_font(const std::string& path) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) throw FontError(path + ": cannot open font file");
    std::string text;
    char buffer[8192];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        text.append(buffer, n);
        if (text.size() > kMaxFileBytes) throw FontError(path + ": font file too large");
        if (n < sizeof buffer) break;
    }
    if (std::ferror(file.get())) throw FontError(path + ": cannot open font file");
    return parse_hershey_font(text, path);
}

void FontSet::load(const std::string& dir) {
    HersheyFont triplex = load_hershey_font(dir + "/rowmant.jhf");
    HersheyFont small = load_hershey_font(dir + "/rowmans.jhf");
    HersheyFont gothic = load_hershey_font(dir + "/gothiceng.jhf");
    triplex.base_scale = kBaseScale;
    small.base_scale = kSmallBaseScale;
    gothic.base_scale = kBaseScale;
    triplex_ = std::move(triplex);
    small_ = std::move(small);
    gothic_ = std::move(gothic);
    loaded_ = true;
}

const HersheyFont& FontSet::get(FontId id) const {
    switch (id) {
        case FontId::Triplex: return triplex_;
        case FontId::Gothic: return gothic_;
        case FontId::Small: break;
    }
    return small_;
}

}  // namespace gfx
