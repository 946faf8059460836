#pragma once

#include <sndfile.h>

#include <string>

namespace gfx {

// libsndfile, loaded the first time a sound file is written or read and not at every start of
// the program: with the eight codec libraries it brings, linking it would cost every run a third
// of its start-up. `failure` is empty when every function was found; else it says why, and the
// functions are null.
struct Sndfile {
    decltype(&::sf_open_fd) open_fd = nullptr;
    decltype(&::sf_open_virtual) open_virtual = nullptr;
    decltype(&::sf_command) command = nullptr;
    decltype(&::sf_seek) seek = nullptr;
    decltype(&::sf_writef_short) writef_short = nullptr;
    decltype(&::sf_readf_float) readf_float = nullptr;
    decltype(&::sf_close) close = nullptr;
    decltype(&::sf_error) error = nullptr;
    decltype(&::sf_strerror) strerror = nullptr;
    decltype(&::sf_error_number) error_number = nullptr;
    std::string failure;
};

const Sndfile& sndfile();

}  // namespace gfx
