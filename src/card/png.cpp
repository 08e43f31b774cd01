// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "png.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

#include <array>

namespace padrune::card {

namespace {

// The CRC-32 that ends every chunk (ISO 3309, as zlib has it; Qt keeps zlib to itself).
quint32 crc32(const QByteArray &bytes, quint32 crc = 0xffffffffu)
{
    static const std::array<quint32, 256> kTable = [] {
        std::array<quint32, 256> table{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return table;
    }();
    for (const char byte : bytes)
        crc = kTable[(crc ^ quint8(byte)) & 0xff] ^ (crc >> 8);
    return crc;
}

void appendBigEndian(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

void appendChunk(QByteArray &out, const char (&type)[5], const QByteArray &data)
{
    appendBigEndian(out, quint32(data.size()));
    const QByteArray typed = QByteArray(type, 4) + data;
    out.append(typed);
    appendBigEndian(out, crc32(typed) ^ 0xffffffffu);
}

// A picture in greys, written by hand: libpng, which Qt's writer drives, tries five filters on
// every row and took three times as long for a card at 300 dpi. Rows unfiltered and deflated
// fast come out hardly larger: a card is mostly paper.
QByteArray greyPng(const QImage &image)
{
    const int width = image.width();
    const int height = image.height();
    QByteArray rows;
    rows.reserve(qsizetype(height) * (width + 1));
    for (int y = 0; y < height; ++y) {
        rows.append('\0');  // no filter
        rows.append(reinterpret_cast<const char *>(image.constScanLine(y)), width);
    }
    constexpr int kFastDeflate = 3;
    QByteArray deflated = qCompress(rows, kFastDeflate);
    if (deflated.size() <= 4)
        return {};
    deflated.remove(0, 4);  // qCompress's length before the zlib stream PNG holds

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    appendBigEndian(header, quint32(width));
    appendBigEndian(header, quint32(height));
    header.append(char(8));  // bits a sample
    header.append(char(0));  // greys
    header.append(char(0));  // deflate
    header.append(char(0));  // the adaptive filters
    header.append(char(0));  // not interlaced
    appendChunk(png, "IHDR", header);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        QByteArray physical;
        appendBigEndian(physical, quint32(image.dotsPerMeterX()));
        appendBigEndian(physical, quint32(image.dotsPerMeterY()));
        physical.append(char(1));  // per metre
        appendChunk(png, "pHYs", physical);
    }
    appendChunk(png, "IDAT", deflated);
    appendChunk(png, "IEND", {});
    return png;
}

}  // namespace

QByteArray pngBytes(const QImage &image)
{
    if (image.isNull())
        return {};
    if (image.format() == QImage::Format_Grayscale8)
        return greyPng(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        return {};
    return bytes;
}

}  // namespace padrune::card
