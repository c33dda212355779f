#include <iostream>
#include <string_view>
#include <vector>

#include "batch/batchmain.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return staffmerge::BatchMain(arguments, std::cout, std::cerr);
}
