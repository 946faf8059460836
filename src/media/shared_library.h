#pragma once

#include <dlfcn.h>

#include <string>
#include <string_view>

namespace gfx {

// A library loaded when a writer first needs it rather than at every start of the program, and
// the functions looked up in it. It stays loaded until the process ends.
class SharedLibrary {
public:
    // `soname`: the library's name as the dynamic loader finds it ("libgif.so.7").
    explicit SharedLibrary(const char* soname) : soname_(soname), handle_(::dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
        if (handle_ == nullptr) {
            const std::string why = ::dlerror();
            failure_ = out_of_memory(why) ? "out of memory" : std::string("cannot load ") + soname_ + " (" + why + ")";
        }
    }

    // Puts the function `name` into `out`; false, with failure() set, when the library is not
    // loaded or lacks it.
    template <typename Function>
    bool find(const char* name, Function& out) {
        if (handle_ == nullptr) return false;
        out = reinterpret_cast<Function>(::dlsym(handle_, name));
        if (out == nullptr) failure_ = std::string("cannot load ") + soname_ + " (" + ::dlerror() + ")";
        return out != nullptr;
    }

    // Why the library or a function could not be had: one phrase naming the library.
    const std::string& failure() const { return failure_; }

private:
    // Whether the loader failed for want of memory: it says so, or that it could not map a part
    // of the library, without a reason, which it then has from no call but the mapping.
    static bool out_of_memory(const std::string& why) {
        constexpr std::string_view kUnmapped = "failed to map segment from shared object";
        return why.ends_with(kUnmapped) || why.find("out of memory") != std::string::npos ||
               why.find("Cannot allocate memory") != std::string::npos;
    }

    const char* soname_;
    void* handle_;
    std::string failure_;
};

}  // namespace gfx
