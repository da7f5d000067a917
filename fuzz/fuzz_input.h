#pragma once

#include "fuzz_check.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

// Splits a fuzzer's bytes into texts: the first byte picks a variant, the
// rest is UTF-8 cut at each NUL into as many texts as asked (missing ones
// are empty).
struct FuzzInput {
    std::uint8_t variant = 0;
    QList<QString> texts;

    FuzzInput(const std::uint8_t *data, std::size_t size, int count)
    {
        if (size > 0) {
            variant = data[0];
            ++data;
            --size;
        }
        const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
        const QList<QByteArray> parts = bytes.split('\0');
        for (int i = 0; i < count; ++i)
            texts.append(i < parts.size() ? QString::fromUtf8(parts[i]) : QString());
    }
};
