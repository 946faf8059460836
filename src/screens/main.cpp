/*
 * Passes AVVIA the arguments after argv[0] and returns its code.
 */
#include <string>
#include <vector>

#include "screens/avvio.h"

int main(int argc, char** argv) { return AVVIA(std::vector<std::string>(argv + 1, argv + argc)); }
