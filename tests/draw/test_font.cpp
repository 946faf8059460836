/*
 * Tests the reading of Hershey font text into glyphs, from the parser through the file loader to
 * the set of three faces. Small texts built here, padded with empty glyphs to the 96 the parser
 * demands, pin down bounds, strokes, line wrapping and the exact error messages. Randomly damaged
 * copies of a real font then check that what is accepted keeps its limits. The loader tests need
 * the real font files in the folder that graphics_driver_dir() names; the failure cases use
 * scratch folders.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "draw/font.h"
#include "draw/text.h"
#include "support/scratch.h"
#include "surface/font_files.h"
#include "window/window.h"

namespace gfx {
namespace {

// An empty glyph (the space of rowmans), used to fill a fixture up to 96 glyphs.
const std::string kFiller = "  699  1JZ";

// A font text of `lines` followed by filler glyphs up to `glyphs` lines, each line ended by "\n".
std::string font_text(const std::vector<std::string>& lines, int glyphs = HersheyFont::kGlyphs) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    // `glyphs` counts lines, not glyphs. A text with one glyph wrapped over two lines therefore
    // needs 97 to hold 96 glyphs.
    for (int i = static_cast<int>(lines.size()); i < glyphs; ++i) text += kFiller + "\n";
    return text;
}

std::string font_dir() { return graphics_driver_dir(); }

// A file that cannot be opened gives an empty string, so callers have to check for that.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using Stroke = std::vector<std::pair<int, int>>;

// Turns the points into pairs, which compare and nest in vectors without further operators.
std::vector<Stroke> strokes_of(const Glyph& g) {
    std::vector<Stroke> out;
    for (const auto& s : g.strokes) {
        Stroke t;
        for (const auto& p : s) t.emplace_back(p.x, p.y);
        out.push_back(t);
    }
    return out;
}

// Each line is a five-character number, a three-character count and then pairs of characters. The
// count includes the first pair, which holds the left and right bounds. A coordinate is the
// character's distance from 'R', and the pair of a space and 'R' lifts the pen.
TEST(HersheyParse, BoundsStrokesAndPenUps) {
    const HersheyFont f =
        parse_hershey_font(font_text({
                               "  699  1JZ",                  // ' ': no strokes
                               "  714  9MWRFRT RRYQZR[SZRY",  // '!' of rowmans
                               "    1  7JZ RRR R RSS R",      // '"': pen-ups at the ends, twice, 1-point strokes
                               "    2  3RRNRVR",              // '#': strokes wider than the cell
                           }),
                           "fix.jhf");
    // 'J' is 74 and 'R' is 82, so the left bound is -8; 'Z' is 90, which gives 8.
    EXPECT_EQ(f.glyphs[0].left, -8);
    EXPECT_EQ(f.glyphs[0].right, 8);
    EXPECT_TRUE(f.glyphs[0].strokes.empty());

    EXPECT_EQ(f.glyphs[1].left, -5);
    EXPECT_EQ(f.glyphs[1].right, 5);
    // The count of 9 covers the bounds, seven points and one pen-up. The pen-up splits the points
    // into a stroke of two and a closed one of five.
    EXPECT_EQ(strokes_of(f.glyphs[1]),
              (std::vector<Stroke>{{{0, -12}, {0, 2}}, {{0, 7}, {-1, 8}, {0, 9}, {1, 8}, {0, 7}}}));

    // Pen-ups at either end or in a row leave no empty strokes behind, while a stroke of a single
    // point is kept.
    EXPECT_EQ(strokes_of(f.glyphs[2]), (std::vector<Stroke>{{{0, 0}}, {{1, 1}}}));

    // The bounds read "RR", a cell of 0..0, but the stroke runs from 'N' (-4) to 'V' (4), so the
    // cell is widened to hold it.
    EXPECT_EQ(f.glyphs[3].left, -4);
    EXPECT_EQ(f.glyphs[3].right, 4);
    EXPECT_EQ(strokes_of(f.glyphs[3]), (std::vector<Stroke>{{{-4, 0}, {4, 0}}}));

    // The font's top and bottom are the extremes over its glyphs: here 'F' (-12) and '[' (9), both
    // from the '!'.
    EXPECT_EQ(f.top, -12);
    EXPECT_EQ(f.bottom, 9);
    EXPECT_EQ(f.base_scale, 1000);
}

TEST(HersheyParse, GlyphLookup) {
    const HersheyFont f = parse_hershey_font(font_text({}), "fix.jhf");
    EXPECT_EQ(f.glyph(' '), &f.glyphs[0]);
    // Glyphs start at the space, code 32: 'A' is 65 - 32 = 33, and 0x7f is the last, 127 - 32 =
    // 95.
    EXPECT_EQ(f.glyph('A'), &f.glyphs[33]);
    EXPECT_EQ(f.glyph('\x7f'), &f.glyphs[95]);
    // Codes from 0x80 up are negative where char is signed; they must give null rather than index
    // before the array.
    for (const char c : {'\0', '\r', '\n', '\x1f', '\x80', '\xa0', '\xff'}) EXPECT_EQ(f.glyph(c), nullptr) << int(c);
}

TEST(HersheyParse, ContinuationLinesAndCrlf) {
    const HersheyFont one = parse_hershey_font(font_text({kFiller, "  714  9MWRFRT RRYQZR[SZRY"}), "one.jhf");
    // The classic form wraps long glyphs; CRs before line breaks are dropped, and empty lines
    // between glyphs are skipped.
    std::string wrapped = kFiller + "\r\n\r\n  714  9MWRFRT R\r\nRYQ\nZR[SZRY\r\n";
    for (int i = 2; i < HersheyFont::kGlyphs; ++i) wrapped += kFiller + "\r\n";
    const HersheyFont two = parse_hershey_font(wrapped, "two.jhf");
    EXPECT_EQ(strokes_of(two.glyphs[1]), strokes_of(one.glyphs[1]));
    EXPECT_EQ(two.glyphs[1].left, one.glyphs[1].left);
    EXPECT_EQ(two.glyphs[1].right, one.glyphs[1].right);

    // A header line that holds nothing but the header; the data is all on the next line.
    const HersheyFont three = parse_hershey_font(font_text({kFiller, "  714  9", "MWRFRT RRYQZR[SZRY"}, 97), "x");
    EXPECT_EQ(strokes_of(three.glyphs[1]), strokes_of(one.glyphs[1]));

    // Line numbers go on counting through continuation lines.
    try {
        parse_hershey_font("  714  9MWRFRT R\nRYQ\nZR[SZRY\n  7\n", "wrap.jhf");
        FAIL() << "no error";
    } catch (const FontError& e) {
        EXPECT_STREQ(e.what(), "wrap.jhf:4: line ends before the vertex count");
    }
}

struct BadFont {
    const char* what;
    std::string text;
    const char* error;
};

std::string with_line3(const std::string& line) { return font_text({kFiller, kFiller, line}); }

TEST(HersheyParse, MalformedTextsNameTheirLine) {
    std::string crlf95;
    for (int i = 0; i < 95; ++i) crlf95 += kFiller + "\r\n";
    // The messages are compared whole, line number included. When glyphs are missing, the number
    // is that of the last line, or 1 for an empty text. A filler line is 10 characters and a
    // break, so 95 * 11 - 1 cuts off just the final break. The NUL case passes its length, since
    // the string would otherwise end at the NUL.
    const std::vector<BadFont> cases = {
        {"empty", "", "bad.jhf:1: only 0 glyphs, expected 96"},
        {"a lone CR", "\r", "bad.jhf:1: only 0 glyphs, expected 96"},
        {"blank lines without a final break", "\n\r\n\r", "bad.jhf:3: only 0 glyphs, expected 96"},
        {"95 glyphs", font_text({}, 95), "bad.jhf:95: only 95 glyphs, expected 96"},
        {"95 glyphs, no final break", font_text({}, 95).substr(0, 95 * 11 - 1),
         "bad.jhf:95: only 95 glyphs, expected 96"},
        {"95 glyphs, CRLF", crlf95, "bad.jhf:95: only 95 glyphs, expected 96"},
        {"97 glyphs", font_text({}, 97), "bad.jhf:97: more than 96 glyphs"},
        {"letter in count", with_line3("  699  xJZ"), "bad.jhf:3: vertex count is not a number"},
        {"count not right-aligned", with_line3("  699 1 JZ"), "bad.jhf:3: vertex count is not a number"},
        {"blank count", with_line3("  699   JZ"), "bad.jhf:3: vertex count is not a number"},
        {"negative count", with_line3("  699 -1JZ"), "bad.jhf:3: vertex count is not a number"},
        {"zero count", with_line3("  699  0JZ"), "bad.jhf:3: vertex count must be at least 1"},
        {"short header", with_line3("  699  "), "bad.jhf:3: line ends before the vertex count"},
        {"blank-ish header", with_line3(" "), "bad.jhf:3: line ends before the vertex count"},
        {"last glyph ends early", font_text({}, 95) + "  699  3JZRF\n", "bad.jhf:96: glyph data ends early"},
        {"last glyph ends early, no break", font_text({}, 95) + "  699  3JZRF", "bad.jhf:96: glyph data ends early"},
        // A short line in the middle is read on into the next line, whose spaces are no data.
        {"short line mid-file", with_line3("  699  3JZRF"), "bad.jhf:4: bad coordinate character"},
        {"tab", with_line3("  699  2JZ\tR"), "bad.jhf:3: bad coordinate character"},
        {"DEL", with_line3("  699  2JZR\x7f"), "bad.jhf:3: bad coordinate character"},
        {"byte 0x80", with_line3("  699  2JZ\x80R"), "bad.jhf:3: bad coordinate character"},
        {"NUL", with_line3(std::string("  699  2JZR\0", 12)), "bad.jhf:3: bad coordinate character"},
        {"space not before R", with_line3("  699  2JZ S"), "bad.jhf:3: bad coordinate character"},
        {"space as y", with_line3("  699  2JZR "), "bad.jhf:3: bad coordinate character"},
        {"two spaces", with_line3("  699  2JZ  "), "bad.jhf:3: bad coordinate character"},
        {"space in bounds", with_line3("  699  1 R"), "bad.jhf:3: bad bound character"},
        {"left right of right", with_line3("  699  1ZJ"), "bad.jhf:3: left bound is right of the right bound"},
        {"data too long", with_line3("  699  1JZRR"), "bad.jhf:3: text after the glyph data"},
        {"trailing space", with_line3("  699  1JZ "), "bad.jhf:3: text after the glyph data"},
        {"bad char on a continuation line", font_text({"  714  9MWRFRT R", "RYQ\t[SZRY"}, 97),
         "bad.jhf:2: bad coordinate character"},
    };
    for (const auto& c : cases) {
        try {
            parse_hershey_font(c.text, "bad.jhf");
            // ADD_FAILURE, unlike FAIL, does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const FontError& e) {
            EXPECT_STREQ(e.what(), c.error) << c.what;
        }
    }
}

// Random damage to a real font: each result is a font whose points lie in their cells, or a
// one-line FontError naming the file.
TEST(HersheyParse, DamagedFontsFailCleanly) {
    const std::string good = read_file(font_dir() + "/rowmans.jhf");
    ASSERT_FALSE(good.empty());
    // The numbers are taken straight from the generator, whose sequence the C++ standard fixes, so
    // a given font file is damaged the same way on each run.
    std::mt19937 rng(12345);
    int failures = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = good;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = rng() % text.size();
            switch (rng() % 4) {
                case 0: text[at] = static_cast<char>(rng() % 256); break;
                case 1: text.erase(at, 1 + rng() % 20); break;
                // The literal holds six characters that matter to the format: line breaks, a
                // pen-up's two halves, a digit and spaces.
                case 2: text.insert(at, 1, "\n\r R0 "[rng() % 6]); break;
                default: text.resize(at); break;
            }
            // An erase or a cut at position 0 can empty the text, and the next edit would then
            // take a remainder by zero.
            if (text.empty()) text = "x";
        }
        try {
            const HersheyFont f = parse_hershey_font(text, "dmg.jhf");
            for (const auto& g : f.glyphs) {
                ASSERT_LE(g.left, g.right);
                for (const auto& s : g.strokes) {
                    ASSERT_FALSE(s.empty());
                    for (const auto& p : s) {
                        // x is held to the glyph's own cell, y only to the extent of the whole
                        // font.
                        ASSERT_TRUE(p.x >= g.left && p.x <= g.right && p.y >= f.top && p.y <= f.bottom);
                    }
                }
            }
        } catch (const FontError& e) {
            ++failures;
            const std::string what = e.what();
            // rfind with position 0 can match only at the start, so this tests for a prefix.
            ASSERT_EQ(what.rfind("dmg.jhf:", 0), 0u) << what;
            ASSERT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
    // Makes sure that the damage really reaches the error paths; a parser that accepted nearly
    // everything would pass the checks above.
    EXPECT_GT(failures, 2000);
}

// What stands in a font's place: missing, a folder, a FIFO no one writes to (which must not
// hold the program). Each is one line naming the file and why.
TEST(HersheyLoad, UnreadableFileGivesOneLine) {
    const ScratchFolder scratch;
    const std::string dir = scratch.path().string();
    const std::string fifo = dir + "/rowmans.jhf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Should the FIFO be opened blocking, this opens its other end, so the test fails, not hangs.
    std::atomic<bool> done{false};
    std::thread unblock([&] {
        while (!done) {
            // A non-blocking open for writing fails while no one has the FIFO open for reading, so
            // this succeeds only if the loader is stuck in its own open. Closing at once then
            // gives that reader an end of file.
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {dir + "/none.jhf", dir + "/none.jhf: cannot open font file: No such file or directory (install "
                                  "hershey-fonts-data, or set CURVISCA_FONT_DIR to the fonts' folder)"},
        {dir, dir + ": not a regular file"},
        {fifo, fifo + ": not a regular file"},
    };
    for (const Case& c : cases) {
        try {
            load_hershey_font(c.path);
            ADD_FAILURE() << c.path << ": no error";
        } catch (const FontError& e) {
            EXPECT_EQ(e.what(), c.error);
        }
    }
    // Has to come before the join: if the loader did not open the FIFO, the thread ends only when
    // it sees this flag.
    done = true;
    unblock.join();
}

TEST(HersheyLoad, ErrorsInAFileNameItsPath) {
    const ScratchFolder scratch;
    const std::string path = scratch.file("bad_font.jhf");
    {
        // The inner block closes the stream, so the text is on disk before the loader opens the
        // file.
        std::ofstream out(path, std::ios::binary);
        out << with_line3("  699  xJZ");
    }
    try {
        load_hershey_font(path);
        ADD_FAILURE() << "no error";
    } catch (const FontError& e) {
        EXPECT_EQ(e.what(), path + ":3: vertex count is not a number");
    }
}

TEST(HersheyLoad, RealFonts) {
    for (const char* file : {"rowmans.jhf", "rowmant.jhf", "gothiceng.jhf"}) {
        SCOPED_TRACE(file);
        const HersheyFont f = load_hershey_font(font_dir() + "/" + file);
        EXPECT_EQ(f.top, -16);
        EXPECT_EQ(f.bottom, 16);
        int with_strokes = 0;
        for (const auto& g : f.glyphs) {
            // Adds 1 for each glyph that has strokes.
            with_strokes += !g.strokes.empty();
            for (const auto& s : g.strokes) {
                for (const auto& p : s) EXPECT_TRUE(p.x >= g.left && p.x <= g.right);
            }
        }
        EXPECT_EQ(with_strokes, 95);  // all but the space
        EXPECT_TRUE(f.glyph(' ')->strokes.empty());
        EXPECT_EQ(f.glyph(' ')->right - f.glyph(' ')->left, 16);
    }
    // The triplex J declares the cell -8..-8 but its strokes reach from -6 to 6.
    const HersheyFont t = load_hershey_font(font_dir() + "/rowmant.jhf");
    // Widening moves only the side that is too narrow: the left bound stays at -8, and the right
    // one goes from -8 to 6.
    EXPECT_EQ(t.glyph('J')->left, -8);
    EXPECT_EQ(t.glyph('J')->right, 6);
}

TEST(FontSetLoad, FacesAndBaseScales) {
    FontSet set;
    EXPECT_FALSE(set.loaded());
    set.load(font_dir());
    EXPECT_TRUE(set.loaded());
    EXPECT_EQ(set.get(FontId::kTriplex).base_scale, 1000);
    // The small face comes with a base scale of its own, although parsing by itself gives 1000.
    EXPECT_EQ(set.get(FontId::kSmall).base_scale, 320);
    EXPECT_EQ(set.get(FontId::kGothic).base_scale, 1000);
    // Told apart by a glyph: the triplex J was widened, the others are not alike.
    EXPECT_EQ(set.get(FontId::kTriplex).glyph('J')->right, 6);
    // Shows that the small face is read from rowmans: its '!' has the strokes of the line given
    // here.
    EXPECT_EQ(strokes_of(*set.get(FontId::kSmall).glyph('!')),
              strokes_of(parse_hershey_font(font_text({kFiller, "  714  9MWRFRT RRYQZR[SZRY"}), "x").glyphs[1]));
    EXPECT_NE(strokes_of(*set.get(FontId::kGothic).glyph('A')), strokes_of(*set.get(FontId::kSmall).glyph('A')));
}

TEST(FontSetLoad, FirstFailingFileAndFacesKept) {
    const ScratchFolder scratch;
    const std::filesystem::path& dir = scratch.path();
    FontSet set;
    // The folder is empty, so the file named in the message is the one that load() reports first.
    try {
        set.load(dir.string());
        ADD_FAILURE() << "no error";
    } catch (const FontError& e) {
        EXPECT_EQ(e.what(), dir.string() +
                                "/rowmant.jhf: cannot open font file: No such file or directory (install "
                                "hershey-fonts-data, or set CURVISCA_FONT_DIR to the fonts' folder)");
    }
    EXPECT_FALSE(set.loaded());

    set.load(font_dir());
    std::filesystem::copy_file(font_dir() + "/rowmant.jhf", dir / "rowmant.jhf");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // load() reads it. 95 glyphs are one too few.
    std::ofstream(dir / "rowmans.jhf", std::ios::binary) << font_text({}, 95);
    std::ofstream(dir / "gothiceng.jhf", std::ios::binary) << "garbage";
    try {
        set.load(dir.string());
        ADD_FAILURE() << "no error";
    } catch (const FontError& e) {
        // The triplex file is good and both others are bad; rowmans is reported, not gothiceng.
        EXPECT_EQ(e.what(), dir.string() + "/rowmans.jhf:95: only 95 glyphs, expected 96");
    }
    // A failed load leaves the earlier faces in use, including those whose new files were bad.
    EXPECT_TRUE(set.loaded());
    EXPECT_EQ(set.get(FontId::kSmall).base_scale, 320);
    EXPECT_FALSE(set.get(FontId::kGothic).glyph('A')->strokes.empty());
}

}  // namespace
}  // namespace gfx
