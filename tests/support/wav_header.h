#pragma once

#include <string>

namespace gfx {

// What is wrong with the sizes in the header of the WAV or RF64 file at `path`, checked against
// the file's own size: the RIFF size, the data chunk's (from the ds64 chunk for RF64) and the
// frames of 16-bit stereo it counts; "" when they all match. `format` gets "RIFF" or "RF64".
std::string wav_header_fault(const std::string& path, std::string& format);

}  // namespace gfx
