/*
 * Finds the window module on disk, opens it with dlopen and has its one entry function make the
 * device. Two folders are tried in order, and a candidate that fails only leaves its reason in
 * `failure`, so the line on stderr gives the last reason met.
 */
#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <system_error>

#include "gfx/window_options.h"

namespace gfx {

namespace {

constexpr const char* kModule = "curvisca-window.so";
constexpr const char* kEntry = "curvisca_window_device";
using Entry = Device* (*)(const WindowOptions*);

std::filesystem::path program_folder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : exe.parent_path();
}

}  // namespace

std::unique_ptr<Device> load_window_device(const WindowOptions& options) {
    const std::filesystem::path folder = program_folder();
    std::string failure = "not found";
    for (const std::filesystem::path& path :
         {folder / kModule, folder / CURVISCA_MODULE_DIR_FROM_BIN / kModule}) {
        if (!std::filesystem::exists(path)) continue;
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            failure = dlerror();
            continue;
        }
        // The lookup is by plain name, so the module must export exactly kEntry with the signature
        // of Entry; the cast checks neither.
        const auto entry = reinterpret_cast<Entry>(dlsym(module, kEntry));
        if (entry == nullptr) {
            failure = dlerror();
            continue;
        }
        // The module stays loaded from here on: the device's code, its destructor included, lives
        // in it.
        return std::unique_ptr<Device>(entry(&options));
    }
    std::cerr << "curvisca: cannot load the window (" << kModule << ": " << failure
              << "); use --headless to run without one\n";
    return nullptr;
}

}  // namespace gfx
