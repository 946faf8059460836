// The whole program, in-process and headless, typed at by random keys: runs of up to kRunKeys
// keys until SOAK_KEYS keys have been typed in all, each run from the program's start.
// CURVISCA_SOAK_SEED sets the seed (printed at the start); CURVISCA_SOAK_RUN=N makes only run N,
// which a failure names, so that it replays alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "screens/curvisca.h"
#include "soak_device.h"
#include "surface/grafica.h"

namespace {

constexpr long long kRunKeys = 5000;
constexpr std::uint64_t kDefaultSeed = 20240611;

std::optional<std::uint64_t> from_environment(const char* name) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return std::nullopt;
    return std::stoull(text);
}

// Each run's keys come from the seed and the run's index alone.
std::uint64_t run_seed(std::uint64_t seed, std::uint64_t run) {
    std::seed_seq seq{seed, run};
    std::uint32_t words[2];
    seq.generate(std::begin(words), std::end(words));
    return std::uint64_t{words[0]} << 32 | words[1];
}

// One run of the program; empty when it was sound, else the fault.
std::string soak_run(std::uint64_t seed, long long budget, SoakRecord& record, long long& typed) {
    RandomKeys keys(seed);
    std::string fault;
    auto device = std::make_unique<SoakDevice>(keys, budget, record, fault);
    const SoakDevice& dev = *device;
    gfx::use_device(std::move(device));
    try {
        CURVISCA();
    } catch (const gfx::Stop& stop) {
        if (fault.empty() && stop.exit_code != 0)
            fault = "the program stopped with exit code " + std::to_string(stop.exit_code);
    } catch (const std::exception& e) {
        fault = std::string("the program threw: ") + e.what();
    }
    typed = dev.typed();
    gfx::use_device(nullptr);
    return fault;
}

TEST(Soak, RandomKeysKeepTheProgramSound) {
    const std::uint64_t seed = from_environment("CURVISCA_SOAK_SEED").value_or(kDefaultSeed);
    const std::optional<std::uint64_t> only = from_environment("CURVISCA_SOAK_RUN");
    std::cout << "soak: seed " << seed << ", " << SOAK_KEYS << " keys" << std::endl;

    SoakRecord record;
    long long exits = 0;
    for (std::uint64_t run = only.value_or(0); record.keys < SOAK_KEYS; ++run) {
        // A crash or a sanitizer report ends the process: the last of these lines names its run.
        std::cout << "soak: run " << run << std::endl;
        long long typed = 0;
        const long long budget = std::min(kRunKeys, SOAK_KEYS - record.keys);
        const std::string fault = soak_run(run_seed(seed, run), budget, record, typed);
        ASSERT_EQ(fault, "") << "CURVISCA_SOAK_SEED=" << seed << " CURVISCA_SOAK_RUN=" << run << " replays it";
        ASSERT_GT(typed, 0) << "run " << run << " typed nothing";
        exits += typed < budget;
        if (only) break;
    }
    std::cout << "soak: " << record.keys << " keys, " << exits << " runs ended by F, " << record.figures << " figures ("
              << record.passes << " passes; " << record.slow_figures << " of over " << SoakDevice::kSlowPasses
              << ", the longest " << record.most_passes << "), " << record.panel_checks << " panel checks, "
              << record.entry_looks << " looks in the data entry, " << record.ours_looks
              << " in the exploration and the quiz" << std::endl;
    // The runs have met the menu, the data entry and the screens of ours often enough for their
    // checks to count.
    if (!only) {
        EXPECT_GT(record.panel_checks, record.keys / 10);
        EXPECT_GT(record.entry_looks, record.keys / 10);
        EXPECT_GT(record.ours_looks, record.keys / 2000);
    }
}

}  // namespace
