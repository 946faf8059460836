// The lab's accuracy table as the page's build of the reading makes it: built with emscripten
// and run by node (the test web-lab-accuracy), it fails where the native table would.

#include <cstdio>
#include <string>

#include "analysis/lab_accuracy.h"

int main() {
    const Accuracy accuracy = lab_accuracy(1000);
    std::printf("%s", accuracy_table(accuracy).c_str());
    for (const std::string& wrong : accuracy.wrong_ratios) std::printf("wrong ratio: %s\n", wrong.c_str());
    for (const std::string& fault : accuracy.faults) std::printf("fault: %s\n", fault.c_str());
    return meets_the_issue(accuracy) ? 0 : 1;
}
