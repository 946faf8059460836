#include "support/wav_header.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace gfx {

namespace {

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
    head.resize(static_cast<std::size_t>(in.gcount()));
    const std::uint64_t file_size = std::filesystem::file_size(path);
    if (head.size() < 12 || head.substr(8, 4) != "WAVE") return "no RIFF or RF64 header";
    format = head.substr(0, 4);
    const bool rf64 = format == "RF64";
    if (!rf64 && format != "RIFF") return "no RIFF or RF64 header";
    std::uint64_t riff_size = little_endian(head, 4, 4);
    std::uint64_t rf64_data_size = 0;
    std::uint64_t rf64_frames = 0;
    for (std::size_t at = 12; at + 8 <= head.size();) {
        const std::string id = head.substr(at, 4);
        std::uint64_t size = little_endian(head, at + 4, 4);
        if (id == "ds64") {
            if (!rf64 || at + 8 + 24 > head.size()) return "a ds64 chunk out of place";
            riff_size = little_endian(head, at + 8, 8);
            rf64_data_size = little_endian(head, at + 16, 8);
            rf64_frames = little_endian(head, at + 24, 8);
        }
        if (id == "data") {
            if (rf64) {
                if (size != 0xffffffffu) return "an RF64 data chunk that does not defer to ds64";
                size = rf64_data_size;
                if (rf64_frames != size / 4)
                    return "ds64 counts " + std::to_string(rf64_frames) + " frames in " + std::to_string(size) +
                           " bytes";
            }
            if (riff_size != file_size - 8) {
                return "RIFF size " + std::to_string(riff_size) + " in a file of " + std::to_string(file_size);
            }
            const std::uint64_t end = at + 8 + size;
            if (end != file_size && end + 1 != file_size) {
                return "data ends at " + std::to_string(end) + " in a file of " + std::to_string(file_size);
            }
            return "";
        }
        at += 8 + size + (size % 2);
    }
    return "no data chunk";
}

}  // namespace gfx
