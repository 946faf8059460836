#include "app/pdf_info.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "platform/diagnostic.h"

namespace gfx {

PdfInfo pdf_info() {
    PdfInfo info{std::string("Curvisca ") + CURVISCA_VERSION, std::nullopt};
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (epoch == nullptr || *epoch == '\0') return info;
    long long seconds = 0;
    const char* end = epoch + std::strlen(epoch);
    const auto [ptr, ec] = std::from_chars(epoch, end, seconds);
    // Dates from 1970 to 9999, which a PDF can write.
    if (ec != std::errc{} || ptr != end || seconds < 0 || seconds > 253402300799LL) {
        say(std::string("warning: SOURCE_DATE_EPOCH is not a number of seconds since 1970 ('") + epoch +
            "'); the PDF is not dated");
        // fontconfig, which cairo loads, reads it too, and would say so again and again.
        ::unsetenv("SOURCE_DATE_EPOCH");
        return info;
    }
    info.date = iso_date(seconds);
    return info;
}

}  // namespace gfx
