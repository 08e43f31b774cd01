// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "adv_file.h"

#include "format/adv_writer.h"
#include "format/code_page.h"
#include "platform/file_kind.h"
#include "platform/system_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace padrune {
namespace adv {

AdvRead readADVFile(const QString &path)
{
    const QFileInfo info(path);
    AdvRead out;
    out.fileName = QDir::toNativeSeparators(QDir::cleanPath(info.absoluteFilePath()));
    const auto refuse = [&out](const QString &reason) {
        out.reason = reason;
        return out;
    };
    if (info.isDir())
        return refuse(platform::systemErrorText(EISDIR));
    // A pipe or a device could keep the program waiting for bytes that never come.
    if (platform::fileKind(path) == platform::FileKind::Other)
        return refuse(QStringLiteral("It is not a regular file."));
    const QString tooLarge = QStringLiteral("The file is larger than %1 MiB.").arg(kMaxADVFileSize >> 20);
    if (info.size() > kMaxADVFileSize)
        return refuse(tooLarge);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(file.errorString());
    // One byte more than the limit, in case the file grew since it was looked at.
    const QByteArray bytes = file.read(kMaxADVFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return refuse(file.errorString());
    if (bytes.size() > kMaxADVFileSize)
        return refuse(tooLarge);
    return readADV(bytes, out.fileName);
}

ReadResult readLines(const QString &fileName)
{
    ReadResult result;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        result.ok = false;
        result.reason = file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.ok = false;
        result.reason = file.errorString();
        return result;
    }
    const std::optional<QString> decoded = tryDecode(bytes);
    if (!decoded) {
        result.ok = false;
        result.reason =
            QStringLiteral("The text cannot be converted from the code page %1.").arg(QLatin1String(kCodePageName));
        return result;
    }
    const QString &text = *decoded;
    // A line ends at CR LF, or at a lone CR or LF; the end of the last line needs none.
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch != QLatin1Char('\r') && ch != QLatin1Char('\n'))
            continue;
        result.lines.append(text.mid(start, i - start));
        if (ch == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        result.lines.append(text.mid(start));
    return result;
}

}  // namespace adv

platform::FileResult WriteADVFile(const ProgrammingStore &store, const QString &fileName)
{
    const std::optional<QByteArray> bytes = adv::tryEncode(adv::formatADV(store));
    if (!bytes)
        return {
            false,
            QStringLiteral("The text cannot be converted to the code page %1.").arg(QLatin1String(adv::kCodePageName))};
    return platform::replaceFile(fileName, *bytes);
}

}  // namespace padrune
