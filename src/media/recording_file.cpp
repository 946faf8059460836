#include "media/recording_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "media/csv_reader.h"
#include "media/sndfile_library.h"

namespace gfx {

namespace {

// The whole of a file: a regular one mapped into memory as it is, anything else (a pipe) read.
class FileBytes {
public:
    FileBytes() = default;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes() {
        if (map_ != nullptr) ::munmap(map_, size_);
    }

    // False, with `why` set, when the file cannot be had.
    bool read(const std::string& path, std::string& why) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            why = std::strerror(errno);
            return false;
        }
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            void* map =
                ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
            if (map != MAP_FAILED) {
                map_ = map;
                size_ = static_cast<std::size_t>(st.st_size);
                ::close(fd);
                return true;
            }
        }
        constexpr std::size_t kChunk = 65536;
        while (true) {
            const std::size_t had = copy_.size();
            copy_.resize(had + kChunk);
            const ssize_t n = ::read(fd, copy_.data() + had, kChunk);
            copy_.resize(had + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
            if (n == 0) break;
            if (n < 0 && errno != EINTR) {
                why = std::strerror(errno);
                ::close(fd);
                return false;
            }
        }
        ::close(fd);
        return true;
    }

    std::string_view view() const {
        return map_ != nullptr ? std::string_view(static_cast<const char*>(map_), size_) : std::string_view(copy_);
    }

private:
    void* map_ = nullptr;
    std::size_t size_ = 0;
    std::string copy_;
};

// libsndfile reads from the bytes in memory, so that a file is sniffed as sound and then as
// text from the same bytes, whatever it is (a pipe included).
struct MemoryFile {
    std::string_view bytes;
    sf_count_t at = 0;
};

sf_count_t memory_length(void* data) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(data)->bytes.size()); }

sf_count_t memory_seek(sf_count_t offset, int whence, void* data) {
    auto* file = static_cast<MemoryFile*>(data);
    const sf_count_t base = whence == SEEK_CUR ? file->at : whence == SEEK_END ? memory_length(data) : 0;
    file->at = std::clamp<sf_count_t>(base + offset, 0, memory_length(data));
    return file->at;
}

sf_count_t memory_read(void* out, sf_count_t count, void* data) {
    auto* file = static_cast<MemoryFile*>(data);
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, memory_length(data) - file->at);
    std::memcpy(out, file->bytes.data() + file->at, static_cast<std::size_t>(n));
    file->at += n;
    return n;
}

sf_count_t memory_write(const void*, sf_count_t, void*) { return 0; }

sf_count_t memory_tell(void* data) { return static_cast<MemoryFile*>(data)->at; }

std::uint64_t little_endian(std::string_view bytes, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// Whether a WAV or RF64 file is shorter than its data chunk says: libsndfile reads such a file
// to where it was cut, and a reading of it would be a reading of half a file. A size of 0 or
// 0xffffffff is that of a file written to a pipe, whole but never told its length.
bool wav_cut_short(std::string_view bytes) {
    constexpr std::uint64_t kUnknown = 0xffffffff;
    if (bytes.size() < 12 || bytes.compare(8, 4, "WAVE") != 0) return false;
    const bool rf64 = bytes.compare(0, 4, "RF64") == 0;
    if (!rf64 && bytes.compare(0, 4, "RIFF") != 0) return false;
    std::uint64_t ds64_data = kUnknown;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint64_t size = little_endian(bytes, at + 4, 4);
        if (bytes.compare(at, 4, "ds64") == 0 && size >= 16 && at + 24 <= bytes.size()) {
            ds64_data = little_endian(bytes, at + 16, 8);
        }
        if (bytes.compare(at, 4, "data") == 0) {
            const std::uint64_t declared = rf64 && size == kUnknown ? ds64_data : size;
            return declared != 0 && declared != kUnknown && declared > bytes.size() - (at + 8);
        }
        at += 8 + size + (size & 1);
    }
    return false;
}

// libsndfile's text for an error, in a phrase: "Error : flac decoder lost sync." gives
// "flac decoder lost sync".
std::string reason_of(const char* text) {
    std::string reason = text;
    if (reason.starts_with("Error : ")) reason.erase(0, 8);
    while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ')) reason.pop_back();
    return reason;
}

// A sound file's samples, or why there are none: `recognised` false where libsndfile does not
// know the bytes for a sound file at all.
std::optional<Recording> sound_of(std::string_view bytes, bool& recognised, std::string& why) {
    const Sndfile& sf = sndfile();
    recognised = true;
    MemoryFile file{bytes};
    SF_VIRTUAL_IO io{memory_length, memory_seek, memory_read, memory_write, memory_tell};
    SF_INFO info{};
    SNDFILE* sound = sf.open_virtual(&io, SFM_READ, &info, &file);
    if (sound == nullptr) {
        const int code = sf.error(nullptr);
        recognised = code != SF_ERR_UNRECOGNISED_FORMAT;
        why = code == SF_ERR_UNSUPPORTED_ENCODING
                  ? "a sound file in an encoding libsndfile cannot read"
                  : "the sound file is damaged (" + reason_of(sf.strerror(nullptr)) + ")";
        return std::nullopt;
    }
    Recording recording;
    recording.rate_hz = info.samplerate;
    const auto channels = static_cast<std::size_t>(info.channels);
    if (channels < 2) {
        why = "a mono sound file; x and y need two channels, left and right";
    } else if (info.frames <= 0 || info.samplerate <= 0) {
        why = "a sound file without samples";
    } else {
        constexpr sf_count_t kChunkFrames = 4096;
        std::vector<float> chunk(static_cast<std::size_t>(kChunkFrames) * channels);
        // The header's count of frames is taken for the memory to set aside up to a bound, past
        // which the channels grow as the frames come: a damaged header may count any number.
        constexpr sf_count_t kTrustedFrames = sf_count_t{1} << 24;
        recording.x.reserve(static_cast<std::size_t>(std::min(info.frames, kTrustedFrames)));
        recording.y.reserve(static_cast<std::size_t>(std::min(info.frames, kTrustedFrames)));
        while (true) {
            const sf_count_t n = sf.readf_float(sound, chunk.data(), kChunkFrames);
            if (n <= 0) break;
            const std::size_t had = recording.frames();
            recording.x.resize(had + static_cast<std::size_t>(n));
            recording.y.resize(had + static_cast<std::size_t>(n));
            for (std::size_t f = 0; f < static_cast<std::size_t>(n); ++f) {
                recording.x[had + f] = chunk[f * channels];
                recording.y[had + f] = chunk[f * channels + 1];
            }
        }
        if (sf.error(sound) != SF_ERR_NO_ERROR) {
            why = "the sound file is damaged (" + reason_of(sf.strerror(sound)) + ")";
        } else if (static_cast<sf_count_t>(recording.frames()) != info.frames || wav_cut_short(bytes)) {
            why = "the sound file ends before its last sample";
        }
    }
    sf.close(sound);
    if (!why.empty()) return std::nullopt;
    return recording;
}

}  // namespace

std::optional<Recording> read_recording(const std::string& path, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = "cannot read " + path + ": " + why;
        return std::nullopt;
    };
    std::string why;
    FileBytes bytes;
    if (!bytes.read(path, why)) return fail(why);
    bool recognised = false;
    if (sndfile().failure.empty()) {
        std::optional<Recording> sound = sound_of(bytes.view(), recognised, why);
        if (sound) return sound;
        if (recognised) return fail(why);
    }
    CsvReading csv = read_csv(bytes.view());
    if (csv.recording) return std::move(csv.recording);
    if (!csv.error.empty()) return fail(csv.error);
    if (!sndfile().failure.empty()) return fail("not a CSV, and no sound file can be read: " + sndfile().failure);
    return fail("neither a sound file nor a CSV of a time column and two channels");
}

}  // namespace gfx
