#include <filesystem>
#include <iostream>
#include <vector>

#include "batch/batchmain.h"

int main(int argc, char** argv) {
    const std::vector<std::filesystem::path> arguments(argv + 1, argv + argc);
    return staffmerge::BatchMain(arguments, std::cout, std::cerr);
}
