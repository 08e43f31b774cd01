// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "adv_file.h"

#include "format/adv_writer.h"
#include "format/code_page.h"
#include "platform/file_name.h"
#include "platform/read_file.h"

#include <QDir>

namespace padrune {
namespace adv {

namespace {

// The name as the user knows it: absolute, from the working folder the program has now.
QString shownName(const QByteArray &path)
{
    QByteArray absolute = path;
    // A relative path is joined to the working folder as it is at this call, then cleaned, so
    // "a/../REGISTER.ADV" read from /w is shown as /w/REGISTER.ADV with the platform's separators.
    if (!platform::isAbsoluteFileName(path))
        absolute = platform::workingFolder() + '/' + path;
    return QDir::toNativeSeparators(QDir::cleanPath(platform::fileNameText(absolute)));
}

}  // namespace

QString LoadedFile::message() const
{
    // The name and reason are passed through AdvRead so that a load refusal is worded exactly as
    // the reader's own refusals are.
    AdvRead refusal;
    refusal.fileName = fileName;
    refusal.reason = reason;
    return refusal.message();
}

LoadedFile loadADVFile(const QByteArray &path)
{
    LoadedFile out;
    // The name is set before reading, so a refused file is still named in its message.
    out.fileName = shownName(path);
    platform::FileRead file = platform::readRegularFile(path, kMaxADVFileSize);
    switch (file.outcome) {
    case platform::FileRead::Outcome::Read:
        out.ok = true;
        out.bytes = std::move(file.bytes);
        out.folder = std::move(file.folder);
        break;
    // The same reason readADV gives for oversized bytes, so both checks read alike to the user.
    case platform::FileRead::Outcome::TooLarge:
        out.reason = tooLargeReason();
        break;
    case platform::FileRead::Outcome::Failed:
        out.reason = file.reason;
        break;
    }
    return out;
}

AdvRead readADVFile(const QByteArray &path)
{
    const LoadedFile file = loadADVFile(path);
    // A load refusal is passed on with its name and reason; no byte is decoded.
    if (!file.ok) {
        AdvRead out;
        out.fileName = file.fileName;
        out.reason = file.reason;
        return out;
    }
    return readADV(file.bytes, file.fileName);
}

AdvRead readADVFile(const QString &path)
{
    return readADVFile(platform::fileNameBytes(path));
}

ReadResult linesOf(QByteArrayView bytes)
{
    ReadResult result;
    const std::optional<QString> decoded = tryDecode(bytes);
    if (!decoded) {
        result.ok = false;
        result.reason =
            QStringLiteral("The text cannot be converted from the code page %1.").arg(QLatin1String(kCodePageName));
        return result;
    }
    const QString &text = *decoded;
    qsizetype start = 0;
    // A CR or LF ends a line, and a CR directly followed by LF counts as one end: "a\r\nb\rc\n"
    // gives "a", "b", "c", while "a\n\n" gives "a" and an empty line.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch != QLatin1Char('\r') && ch != QLatin1Char('\n'))
            continue;
        result.lines.append(text.mid(start, i - start));
        if (ch == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // Text after the last line end is one more line; a text that ends in a line end adds none.
    if (start < text.size())
        result.lines.append(text.mid(start));
    return result;
}

}  // namespace adv

WriteResult WriteADVFile(const ProgrammingStore &store, const QString &fileName)
{
    return WriteADVFile(store, platform::fileNameBytes(fileName));
}

WriteResult WriteADVFile(const ProgrammingStore &store, const QByteArray &fileName)
{
    WriteResult result;
    // The whole text is encoded first, so nothing touches the disk when any character lacks the
    // code page.
    const std::optional<QByteArray> bytes = adv::tryEncode(adv::formatADV(store));
    if (!bytes) {
        result.ok = false;
        result.reason =
            QStringLiteral("The text cannot be converted to the code page %1.").arg(QLatin1String(adv::kCodePageName));
        return result;
    }
    // Only the base part is assigned, which leaves the bytes member empty unless the replace
    // succeeded.
    static_cast<platform::FileResult &>(result) = platform::replaceFile(fileName, *bytes);
    if (result.ok)
        result.bytes = *bytes;
    return result;
}

}  // namespace padrune
