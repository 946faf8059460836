#include "desktop/title.h"

#include <SDL.h>
#include <langinfo.h>

#include <clocale>
#include <cstring>
#include <string>

namespace gfx {

namespace {

constexpr auto kMessageTime = std::chrono::seconds(2);

}  // namespace

void WindowTitle::show(SDL_Window* window, const char* message) {
    // SDL hands the title to X in the characters of the locale, and the program's own, C, has
    // no dash: this title is set in the user's locale where that is UTF-8. The program's name
    // alone is set in the C locale, as a plain string every X client reads.
    const std::string program_locale = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "");
    const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    SDL_SetWindowTitle(window, (std::string(kName) + (utf8 ? " \u2014 " : " - ") + message).c_str());
    std::setlocale(LC_CTYPE, program_locale.c_str());
    due_ = Clock::now() + kMessageTime;
}

void WindowTitle::restore_when_due(SDL_Window* window) {
    if (Clock::now() < due_) return;
    SDL_SetWindowTitle(window, kName);
    due_ = Clock::time_point::max();
}

}  // namespace gfx
