// A window module of the next version, to be refused: it answers every caller with a version
// that is not the program's and fills nothing.

#include "platform/module_abi.h"

extern "C" __attribute__((visibility("default"))) int curvisca_desktop_entry(int, const curvisca_desktop_options*,
                                                                             const curvisca_host*, curvisca_desktop*) {
    return CURVISCA_MODULE_VERSION + 1;
}
