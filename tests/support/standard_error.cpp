// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "standard_error.h"

#include <QFile>

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#define dup _dup
#define dup2 _dup2
#define close _close
#else
#include <unistd.h>
#endif

namespace padrune::test {

CapturedStandardError::CapturedStandardError()
{
    if (!file_.open())
        return;
    std::fflush(stderr);
    saved_ = ::dup(2);
    ::dup2(file_.handle(), 2);
}

CapturedStandardError::~CapturedStandardError()
{
    if (saved_ < 0)
        return;
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
}

QStringList CapturedStandardError::lines()
{
    std::fflush(stderr);
    QFile said(file_.fileName());
    if (!said.open(QIODevice::ReadOnly))
        return {QStringLiteral("<standard error not caught>")};
    QString text = QString::fromLocal8Bit(said.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    lines.removeAll(QString());
    return lines;
}

}  // namespace padrune::test
