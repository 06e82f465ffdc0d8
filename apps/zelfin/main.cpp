// zelfin: the rate loader. Headless commands for scripts and cron.

#include <QCoreApplication>
#include <iostream>
#include <string>

#include "create_command.h"

namespace {

constexpr const char* kUsage =
    "Usage: zelfin create FILE.fdb\n"
    "  create   make a new Firebird exchange database with the ISO 4217 currencies\n";

}  // namespace

int main(int argc, char** argv) {
    // Qt's SQL drivers are plugins found through the application object.
    QCoreApplication app(argc, argv);
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "create") return zelfin::RunCreate(argv[2], std::cout, std::cerr);
    std::cerr << kUsage;
    return 2;
}
