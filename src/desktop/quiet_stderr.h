#pragma once

#include <fcntl.h>
#include <unistd.h>

namespace gfx {

// ALSA's library reports a missing sound card on stderr by itself, in many lines, while SDL's
// error says it in one: stderr is sent to /dev/null for the calls that open the sound.
template <typename Call>
auto without_stderr(Call call) {
    const int saved = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
    const auto result = call();
    if (saved >= 0) {
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    return result;
}

}  // namespace gfx
