#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

// The program's lines on stderr. Header-only, so that the window module can say things the same way.

namespace gfx {

// `text` with every control character (C0, DEL, and C1 as UTF-8 writes it) shown as \xNN, so
// that whatever a path, a key name or a line of a file holds, a message stays one line and sends
// the terminal nothing but text.
inline std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    auto escape = [&out](unsigned char c) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02x", c);
        out += hex;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
        if (c < 0x20 || c == 0x7f) {
            escape(c);
        } else if (c == 0xc2 && next >= 0x80 && next <= 0x9f) {
            escape(c);
            escape(next);
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Writes `text` on stderr in one write where it can. A stderr that cannot take it (closed, full, a
// pipe nobody reads) loses the text and nothing else: errno is kept too.
inline void write_stderr(std::string_view text) {
    const int saved_errno = errno;
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    errno = saved_errno;
}

// Writes "curvisca: `line`" on stderr, printable, in one write.
inline void say(std::string_view line) { write_stderr("curvisca: " + printable(line) + "\n"); }

// Writes "curvisca: out of memory" on stderr without asking for memory, which has run out.
inline void say_out_of_memory() { write_stderr("curvisca: out of memory\n"); }

}  // namespace gfx
