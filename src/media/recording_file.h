#pragma once

#include <optional>
#include <string>

#include "media/recording.h"

namespace gfx {

// Reads a recording of two signals whole from `path` (a FIFO or /dev/stdin too): a sound file
// that libsndfile reads (WAV, RF64, FLAC, Ogg and the others it knows), in any format of its
// samples and at any rate, x from the first (left) channel and y from the second (right), as
// fractions of full scale; or an oscilloscope's CSV export (csv_reader.h). A file that fails,
// whatever fails (one that cannot be opened, a mono one, a damaged one, one that ends before its
// header says), gives nothing of itself and one line in `error`: "cannot read <path>: <why>".
std::optional<Recording> read_recording(const std::string& path, std::string& error);

}  // namespace gfx
