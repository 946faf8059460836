#pragma once

#include <string>

namespace gfx {

// What is wrong with the header of the WAV or RF64 file at `path`: its format chunk, which must
// be plain 48 kHz 16-bit stereo PCM (tag 1, 16 bytes), and its sizes, checked against the file's
// own: the RIFF size, the data chunk's (from the ds64 chunk for RF64) and the frames it counts;
// "" when all is right. `format` gets "RIFF" or "RF64".
std::string wav_header_fault(const std::string& path, std::string& format);

}  // namespace gfx
