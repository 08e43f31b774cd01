// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

// A PDF read back as poppler reads it (poppler-utils: pdftotext, pdffonts, pdfimages, pdfinfo), the way
// a viewer and a printer take it, not as the program meant to write it.
namespace padrune::test {

// Why the PDF cannot be read back here (poppler-utils missing), or empty.
QString popplerMissing();

struct PdfWord {
    QRectF box;  // in points from the page's top left corner
    QString text;
};

struct PdfText {
    QString error;  // empty when the PDF was read
    std::vector<QSizeF> pages;
    std::vector<PdfWord> words;  // of every page, in reading order
};

// Every word of the PDF with its box (pdftotext -bbox).
PdfText readPdfText(const QString &path);

struct PdfFont {
    QString name;
    QString type;
    bool embedded = false;
};

// The fonts the PDF uses (pdffonts); error says why they could not be listed.
std::vector<PdfFont> readPdfFonts(const QString &path, QString *error);

// How many pictures the PDF holds (pdfimages -list); -1 if it could not be read.
int pdfImageCount(const QString &path);

// The title in the PDF's information (pdfinfo); empty for none. error says why it could not be
// read.
QString pdfTitle(const QString &path, QString *error);

}  // namespace padrune::test
