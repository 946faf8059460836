#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "platform/device.h"
#include "platform/host.h"

namespace gfx {

// Ends the run where it stands, as a run that ended well but was cut short by what `line` says,
// and gives its exit code.
using EndNow = std::function<int(const std::string& line)>;

// The desktop window lives in a module of its own, curvisca-desktop.so, loaded only when a
// window is wanted: SDL and the libraries it brings cost more to load than a whole headless run.
// The module is looked for beside the program and then in the installed library folder, and
// where the program's own path cannot be read, in the library folder of the prefix it was built
// for alone, never relative to the current folder. When it
// cannot be loaded, or is of another version: nullptr, after one line on stderr. `host` must
// outlive the device.
//
// The device has the host claim every output once the display is found, before the window
// opens. A window that loses its display cannot go back to the program: the device calls
// `display_lost` and ends the process with the exit code it gives.
std::unique_ptr<Device> load_desktop_device(const Settings& settings, Host& host, EndNow display_lost);

// The names of the sound card's inputs, as the module finds them (for --list-inputs); none,
// after one line on stderr, when the module or the sound cannot be had.
std::optional<std::vector<std::string>> desktop_input_names();

}  // namespace gfx
