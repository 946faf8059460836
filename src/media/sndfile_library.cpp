/*
 * Looks up the libsndfile functions once, at the first call, and gives every caller that same
 * table, even after a failure, which is not tried again.
 */
#include "media/sndfile_library.h"

#include "media/shared_library.h"

namespace gfx {

const Sndfile& sndfile() {
    static const Sndfile loaded = [] {
        Sndfile s;
        SharedLibrary library("libsndfile.so.1");
        if (!library.find("sf_open_fd", s.open_fd) || !library.find("sf_open_virtual", s.open_virtual) ||
            !library.find("sf_command", s.command) || !library.find("sf_seek", s.seek) ||
            !library.find("sf_writef_short", s.writef_short) || !library.find("sf_readf_float", s.readf_float) ||
            !library.find("sf_close", s.close) || !library.find("sf_error", s.error) ||
            !library.find("sf_strerror", s.strerror) || !library.find("sf_error_number", s.error_number)) {
            // The || chain stops at the first missing function; clearing those found before it
            // keeps the table all or nothing.
            s = Sndfile{};
            s.failure = library.failure();
        }
        return s;
    }();
    return loaded;
}

}  // namespace gfx
