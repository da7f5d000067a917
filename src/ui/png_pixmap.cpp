#include "png_pixmap.h"

#include <QImageReader>

QPixmap ReadPng(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    // A failed read gives a null image, and so a null pixmap.
    return QPixmap::fromImage(reader.read());
}
