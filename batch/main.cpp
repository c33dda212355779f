#include <filesystem>
#include <iostream>
#include <vector>

#include "batch/batchmain.h"
#include "texts/language.h"
#include "translations/catalogue.h"

int main(int argc, char** argv) {
    staffmerge::SpeakLanguage(staffmerge::UserLanguage());
    const std::vector<std::filesystem::path> arguments(argv + 1, argv + argc);
    return staffmerge::BatchMain(arguments, std::cout, std::cerr);
}
