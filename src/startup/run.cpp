#include "startup/run.h"

#include <exception>
#include <new>

#include "platform/diagnostic.h"
#include "screens/curvisca.h"
#include "surface/grafica.h"

gfx::Stop run_on_device(std::unique_ptr<gfx::Device> device) {
    gfx::use_device(std::move(device));
    gfx::Stop end;
    try {
        CURVISCA();
    } catch (const gfx::Stop& stop) {
        end = stop;
    } catch (const std::bad_alloc&) {
        gfx::say_out_of_memory();
        end = gfx::Stop{1};
    } catch (const std::exception& e) {
        // Nothing else is thrown on purpose; whatever is still ends the run as an error does.
        gfx::say(e.what());
        end = gfx::Stop{1};
    }
    gfx::use_device(nullptr);
    return end;
}
