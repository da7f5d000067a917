#include "platform_startup.h"
#include "program_options.h"

#include "../toolkit/toolkit.h"
#include "../ui/first_paint.h"
#include "../ui/form1.h"
#include "../ui/program_icon.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (const auto status = AnswerHelpOrVersion(argc, argv))
        return *status;

    std::future<void> platform = PreparePlatform();
    QApplication app(argc, argv);
    // The font configuration is read in full before any way out of main: an
    // application torn down while fontconfig is still reading leaks the
    // configuration it was building (the sanitizer build reports it).
    platform.wait();
    const QStringList arguments = QCoreApplication::arguments();
    if (const auto status = RefuseUnknownArguments(arguments))
        return *status;
    QApplication::setApplicationName(QStringLiteral("Viveririr"));
    QCoreApplication::setOrganizationName(QStringLiteral("Ravenmoor"));
    // Docks and Wayland compositors match the window to its desktop entry by
    // this name; X11 ones by the window class, which the entry's
    // StartupWMClass names.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.example.Viveririr"));

    QtToolkit toolkit;
    Form1 window(toolkit);
    // Every window of the program, boxes included, carries the program's
    // icon; reading it waits until the window has first been painted.
    AfterFirstPaint(window, [] {
        QApplication::setWindowIcon(ProgramIcon());
    });
    CentreOnScreen(window);
    window.show();
    if (const QString setup = SetupFileArgument(arguments); !setup.isEmpty())
        window.OpenSetup(setup);
    return QApplication::exec();
}
