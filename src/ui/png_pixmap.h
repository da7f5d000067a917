#pragma once

#include <QPixmap>
#include <QString>

// Reads one of the program's PNG pictures as a PNG: telling the format from
// the content would first load every image plugin (gif, ico, jpeg and their
// libraries), which costs start-up time and memory.
QPixmap ReadPng(const QString &path);
