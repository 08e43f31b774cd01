// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QTemporaryDir>

namespace padrune::test {

// A small tmpfs of its own for one test, so that a full or read-only disk is a real one and
// not a mock. Only root may mount (CI runs as root); elsewhere mounted() is false and why()
// says so, for the test to skip with.
//
// Under Wine a Windows program cannot mount anything: there the test runner
// (tests/windows/run_under_wine.sh), as root, mounts one small and one read-only tmpfs for each
// suite, and the tests of the suite take turns on them (each finds its disk empty).
class SmallTmpfs {
public:
    enum class Mode { ReadWrite, ReadOnly };

    explicit SmallTmpfs(Mode mode = Mode::ReadWrite, int pages = 16);
    ~SmallTmpfs();
    SmallTmpfs(const SmallTmpfs &) = delete;
    SmallTmpfs &operator=(const SmallTmpfs &) = delete;

    bool mounted() const { return mounted_; }
    QString why() const { return why_; }
    QString path() const { return path_; }
    QString filePath(const QString &name) const { return path_ + QLatin1Char('/') + name; }

    // Fills the filesystem with a file named "filler" until only pagesLeft pages stay free.
    // False if it could not.
    bool fill(int pagesLeft = 0);
    qint64 freeBytes() const;

    static qint64 pageSize();

private:
    QTemporaryDir mountPoint_;
    QString path_;
    bool mounted_ = false;
    QString why_;
};

}  // namespace padrune::test
