#include "../ui/form1.h"
#include "../ui/toolkit.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Viveririr"));
    QCoreApplication::setOrganizationName(QStringLiteral("Ravenmoor"));
    // Every window of the program, boxes included, carries the program's icon.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/viveririr/icon.png")));

    QtToolkit toolkit;
    Form1 window(toolkit);
    CentreOnScreen(window);
    window.show();
    return QApplication::exec();
}
