/*
 * Checks a WAV or RF64 header by walking its chunks from byte 12 and returning a message at the
 * first rule that fails. The RIFF size is read first and a ds64 chunk replaces it, so ds64 has to
 * come before data to count, as the format chunk must. The walk stops at the data chunk, where the
 * sizes gathered on the way are compared with the file's real length.
 */
#include "support/wav_header.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace gfx {

namespace {

// Takes the highest byte first, so 80 BB 00 00 gives 0xBB80, 48000. The cast stops bytes from 0x80
// up being sign-extended. Callers must have checked that at + count lies within the string.
std::uint64_t little_endian(const std::string& bytes, std::size_t at, std::size_t count) {
    std::uint64_t value = 0;
    for (std::size_t i = count; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace

std::string wav_header_fault(const std::string& path, std::string& format) {
    std::ifstream in(path, std::ios::binary);
    // The chunks before the samples are all in the first few hundred bytes.
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A short file fails the read but still counts its bytes; the trimmed size is the bound of the
    // checks below.
    head.resize(static_cast<std::size_t>(in.gcount()));
    const std::uint64_t file_size = std::filesystem::file_size(path);
    if (head.size() < 12 || head.substr(8, 4) != "WAVE") return "no RIFF or RF64 header";
    format = head.substr(0, 4);
    const bool rf64 = format == "RF64";
    if (!rf64 && format != "RIFF") return "no RIFF or RF64 header";
    std::uint64_t riff_size = little_endian(head, 4, 4);
    std::uint64_t rf64_data_size = 0;
    std::uint64_t rf64_frames = 0;
    bool format_seen = false;
    for (std::size_t at = 12; at + 8 <= head.size();) {
        const std::string id = head.substr(at, 4);
        std::uint64_t size = little_endian(head, at + 4, 4);
        if (id == "ds64") {
            if (!rf64 || at + 8 + 24 > head.size()) return "a ds64 chunk out of place";
            riff_size = little_endian(head, at + 8, 8);
            rf64_data_size = little_endian(head, at + 16, 8);
            rf64_frames = little_endian(head, at + 24, 8);
        }
        if (id == "fmt ") {
            // Plain PCM, as every reader takes it: format tag 1 in a chunk of 16 bytes, 48 kHz,
            // 16-bit stereo.
            if (size != 16 || at + 8 + 16 > head.size()) return "a format chunk of " + std::to_string(size) + " bytes";
            const std::uint64_t tag = little_endian(head, at + 8, 2);
            if (tag != 1) return "format tag " + std::to_string(tag);
            // 4 bytes a frame is 2 channels of 2 bytes, and 48000 such frames make 192000 bytes a
            // second.
            if (little_endian(head, at + 10, 2) != 2 || little_endian(head, at + 12, 4) != 48000 ||
                little_endian(head, at + 16, 4) != 192000 || little_endian(head, at + 20, 2) != 4 ||
                little_endian(head, at + 22, 2) != 16) {
                return "a format other than 48 kHz 16-bit stereo";
            }
            format_seen = true;
        }
        if (id == "data") {
            if (!format_seen) return "a data chunk before the format chunk";
            if (rf64) {
                if (size != 0xffffffffu) return "an RF64 data chunk that does not defer to ds64";
                size = rf64_data_size;
                if (rf64_frames != size / 4)
                    return "ds64 counts " + std::to_string(rf64_frames) + " frames in " + std::to_string(size) +
                           " bytes";
            }
            // The RIFF size leaves out the eight bytes of its own id and size field.
            if (riff_size != file_size - 8) {
                return "RIFF size " + std::to_string(riff_size) + " in a file of " + std::to_string(file_size);
            }
            const std::uint64_t end = at + 8 + size;
            // One byte more is accepted, as the pad after an odd data size.
            if (end != file_size && end + 1 != file_size) {
                return "data ends at " + std::to_string(end) + " in a file of " + std::to_string(file_size);
            }
            return "";
        }
        // Chunks start on even offsets: a size of 5 moves on by 14.
        at += 8 + size + (size % 2);
    }
    return "no data chunk";
}

}  // namespace gfx
