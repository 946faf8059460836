#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "analysis/generated.h"
#include "analysis/lab_accuracy.h"

namespace {

// The seeded set of lab_accuracy.h, a slice of it under the sanitizers: the ratio right in 99.5 %
// of the recordings at least; where it is, both frequencies within 0.05 % and the phase within 1
// degree at 1:1 and 2 degrees at the other ratios, in every one. Prints the table of
// docs/performance.md, by rate and in all.
TEST(LabAccuracy, SeededRecordings) {
    const Accuracy accuracy = lab_accuracy(kSanitized ? 200 : 1000);
    std::printf("%s", accuracy_table(accuracy).c_str());
    for (const std::string& wrong : accuracy.wrong_ratios) std::printf("wrong ratio: %s\n", wrong.c_str());
    for (const std::string& fault : accuracy.faults) ADD_FAILURE() << fault;
    EXPECT_TRUE(meets_the_issue(accuracy));
    EXPECT_EQ(accuracy.all.unisons * 5, accuracy.all.recordings);
}

}  // namespace
