// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/system_error.h"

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

// The system's words for a file that is not there, as QFile says them.
inline QString noSuchFileText()
{
#ifdef _WIN32
    return platform::windowsErrorText(2);  // ERROR_FILE_NOT_FOUND, in words that differ between Windows and Wine
#else
    return QStringLiteral("No such file or directory");
#endif
}

// The system's words for a full disk, as the program passes them on after the folder.
inline QString diskFullText()
{
#ifdef _WIN32
    return platform::windowsErrorText(112);  // ERROR_DISK_FULL
#else
    return QString::fromLocal8Bit(std::strerror(ENOSPC));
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
