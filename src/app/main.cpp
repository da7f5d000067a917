#include "../ui/first_paint.h"
#include "../ui/form1.h"
#include "../ui/png_pixmap.h"
#include "../ui/toolkit.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Viveririr"));

    QtToolkit toolkit;
    Form1 window(toolkit);
    // Every window of the program, boxes included, carries the program's
    // icon; reading it waits until the window has first been painted.
    AfterFirstPaint(window, [] {
        QApplication::setWindowIcon(QIcon(ReadPng(QStringLiteral(":/viveririr/icon.png"))));
    });
    CentreOnScreen(window);
    window.show();
    return QApplication::exec();
}
