#include "program_icon.h"

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/viveririr/icons/%1x%1.png").arg(size), QSize(size, size));
    return icon;
}
