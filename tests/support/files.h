// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace padrune::test {

// A file's bytes; "<unreadable>" where it cannot be read, which no expected content is.
inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The reason given for a file that is not there: the system's words on Linux, on Windows what
// the user can make of it.
inline QString noSuchFileText()
{
#ifdef _WIN32
    return QStringLiteral("There is no such file; it may have been moved, renamed or deleted.");
#else
    return QStringLiteral("No such file or directory");
#endif
}

// The reason given for a full disk, naming the folder (as shown, native separators).
inline QString diskFullReason(const QString &shownFolder)
{
#ifdef _WIN32
    return QStringLiteral("The disk of the folder %1 is full; make room on it, or choose another disk, and try again.")
        .arg(shownFolder);
#else
    return QStringLiteral("The disk of the folder %1 is full (%2).")
        .arg(shownFolder, QString::fromLocal8Bit(std::strerror(ENOSPC)));
#endif
}

// Everything in the folder by name, hidden and system files included.
inline QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Makes the file hold exactly these bytes.
inline void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

}  // namespace padrune::test
