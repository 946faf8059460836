#pragma once

#include <memory>

#include "platform/device.h"
#include "platform/host.h"
#include "platform/module_abi.h"

namespace gfx {

// The desktop window lives in a module of its own, curvisca-desktop.so, loaded only when a
// window is wanted: SDL and the libraries it brings cost more to load than a whole headless run.
// The module is looked for beside the program and then in the installed library folder. When it
// cannot be loaded, or is of another version: nullptr, after one line on stderr. `host` must
// outlive the device.
std::unique_ptr<Device> load_desktop_device(const curvisca_desktop_options& options, Host& host);

}  // namespace gfx
