#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "surface/grafica.h"
#include "surface/state.h"

// A surface opened for good on the default device, which shows nothing and stops the program
// at the first wait for a key. No fonts are loaded.
class SurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        gfx::use_device(nullptr);
        std::int16_t driver = DETECT, mode = 0;
        INITGRAPH(driver, mode, "");
        INITGRAPH(driver, mode, "");
    }
    const gfx::Framebuffer& fb() const { return gfx::screen(); }
};
