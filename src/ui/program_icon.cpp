#include "program_icon.h"

#include "png_pixmap.h"

QIcon ProgramIcon()
{
    QIcon icon;
    // Each size fills both numbers of the resource name; for example, 16 gives 16x16.png.
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addPixmap(ReadPng(QStringLiteral(":/viveririr/icons/%1x%1.png").arg(size)));
    return icon;
}
