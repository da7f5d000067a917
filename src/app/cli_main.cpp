#include "../calc/calculation.h"
#include "../errors/app_error.h"

#include <QString>

#include <cstdio>
#include <cstring>

namespace {

constexpr int Usage = 2;
constexpr int NotANumber = 2;
constexpr int Failed = 1;

const char Help[] =
    "Usage: viveririr-cli RPM BOOST LITERS\n"
    "\n"
    "Sizes a water/methanol injection system for an engine's maximum RPM,\n"
    "maximum boost (psi) and displacement (litres), and prints the figures\n"
    "the Viveririr window shows:\n"
    "  Nozzle: fluid flow needed, in gallons per hour at 100 psi\n"
    "  CFM:    the engine's air flow\n"
    "  BTU:    the heat figure\n"
    "\n"
    "Numbers are read in the user's locale. Exit status: 0 on success,\n"
    "2 when an argument is not a number, 1 when the figures overflow.\n";

void PrintLine(std::FILE *stream, const QString &text)
{
    std::fprintf(stream, "%s\n", text.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(Help, stdout);
        return 0;
    }
    if (argc != 4) {
        std::fputs(Help, stderr);
        return Usage;
    }
    const QString rpm = QString::fromLocal8Bit(argv[1]);
    const QString boost = QString::fromLocal8Bit(argv[2]);
    const QString liters = QString::fromLocal8Bit(argv[3]);

    if (const auto nonNumeric = FirstNonNumeric(rpm, boost, liters)) {
        PrintLine(stderr, NonNumericMessage(*nonNumeric));
        return NotANumber;
    }
    try {
        const ResultTexts results = CalculateResultTexts(rpm, boost, liters);
        PrintLine(stdout, QStringLiteral("Nozzle: ") + results.Gph);
        PrintLine(stdout, QStringLiteral("CFM: ") + results.Cfm);
        PrintLine(stdout, QStringLiteral("BTU: ") + results.Btu);
    } catch (const AppError &error) {
        std::fprintf(stderr, "Error %d: %s\n", error.number(), error.what());
        return Failed;
    }
    return 0;
}
