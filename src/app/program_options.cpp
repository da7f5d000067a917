/*
 * Reads the window program's arguments in two passes: AnswerHelpOrVersion scans raw argv before
 * QApplication exists, and the other two take the list Qt leaves. RefuseUnknownArguments and
 * SetupFileArgument share IsSetupFile, so the file one lets through is exactly the one the other
 * returns. Anything printed first goes through ConnectToCallersConsole, so it reaches a console
 * the program was started from.
 */
#include "program_options.h"

#include "platform_startup.h"
#include "viveririr_version.h"

#include <cstdio>
#include <string_view>

namespace {

// The exit status for an unknown option or argument, as the help text promises.
constexpr int BadArguments = 2;

const char Help[] =
    "Usage: viveririr [OPTION...] [FILE.viveririr]\n"
    "\n"
    "Viveririr sizes a water/methanol injection system for a boosted engine:\n"
    "type the engine's maximum RPM, maximum boost (psi) and displacement\n"
    "(litres) into its window, and it shows the fluid flow needed (gallons\n"
    "per hour at 100 psi), the air flow (CFM) and a heat figure (BTU).\n"
    "\n"
    "A set-up file (FILE.viveririr), saved from the Nozzle Planner, opens in\n"
    "the planner with its figures in the window.\n"
    "\n"
    "Options:\n"
    "  -h, --help      show this help and exit\n"
    "  -v, --version   show the version and exit\n"
    "\n"
    "Qt's standard options are accepted too, for example -platform NAME,\n"
    "-display DISPLAY, -style STYLE and -reverse.\n"
    "\n"
    "Exit status: 0 when the window closes normally, 2 for an unknown option or argument.\n"
    "\n"
    "For the same figures without a window, in scripts, use viveririr-cli\n"
    "(see viveririr-cli --help).\n";

} // namespace

std::optional<int> AnswerHelpOrVersion(int argc, const char *const argv[])
{
    // argv[0] is skipped, and the first argument that asks for either answer wins wherever it
    // stands: "viveririr x --version -h" prints the version and returns 0.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            ConnectToCallersConsole();
            std::fputs(Help, stdout);
            return 0;
        }
        if (argument == "--version" || argument == "-v") {
            ConnectToCallersConsole();
            std::printf("viveririr %s\n", ViveririrVersion);
            return 0;
        }
    }
    return std::nullopt;
}

namespace {

bool IsSetupFile(const QString &argument)
{
    const QLatin1String suffix(".viveririr");
    // At least one character must come before the suffix, and case is ignored: "a.VIVERIRIR"
    // passes, ".viveririr" alone and "-x.viveririr" do not.
    return !argument.startsWith(QLatin1Char('-')) && argument.size() > suffix.size()
        && argument.endsWith(suffix, Qt::CaseInsensitive);
}

} // namespace

std::optional<int> RefuseUnknownArguments(const QStringList &arguments)
{
    // Only position 1 may hold the set-up file, and the first argument after it is the one
    // reported: [viveririr, a.viveririr, x] and [viveririr, x, a.viveririr] both report "x".
    const qsizetype first = arguments.size() > 1 && IsSetupFile(arguments.at(1)) ? 2 : 1;
    if (arguments.size() <= first)
        return std::nullopt;
    const char *kind = arguments.at(first).startsWith(QLatin1Char('-')) ? "option" : "argument";
    ConnectToCallersConsole();
    std::fprintf(stderr, "viveririr: unknown %s '%s'\nTry 'viveririr --help'.\n", kind,
                 qPrintable(arguments.at(first)));
    return BadArguments;
}

QString SetupFileArgument(const QStringList &arguments)
{
    // Mirrors the check above, so a file accepted there is the one opened.
    return arguments.size() > 1 && IsSetupFile(arguments.at(1)) ? arguments.at(1) : QString();
}
