// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "small_tmpfs.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace padrune::test {

SmallTmpfs::SmallTmpfs(Mode mode, int pages)
{
    if (geteuid() != 0) {
        why_ = QStringLiteral("needs root to mount a small tmpfs (CI runs as root)");
        return;
    }
    if (!mountPoint_.isValid()) {
        why_ = QStringLiteral("no temporary folder to mount on: ") + mountPoint_.errorString();
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(pages * pageSize()) + ",mode=0755";
    const unsigned long flags = mode == Mode::ReadOnly ? MS_RDONLY : 0;
    if (::mount("tmpfs", QFile::encodeName(path()).constData(), "tmpfs", flags, options.constData()) != 0) {
        why_ = QStringLiteral("cannot mount a tmpfs here: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    mounted_ = true;
}

SmallTmpfs::~SmallTmpfs()
{
    if (!mounted_)
        return;
    // A file still open or a working directory inside would keep it busy: detach it then, the
    // kernel drops it when the last user goes.
    const QByteArray where = QFile::encodeName(path());
    if (::umount(where.constData()) != 0)
        ::umount2(where.constData(), MNT_DETACH);
}

bool SmallTmpfs::fill(int pagesLeft)
{
    QFile filler(filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray page(pageSize(), 'x');
    while (filler.write(page) == page.size()) {}
    if (pagesLeft > 0 && !filler.resize(filler.size() - pagesLeft * pageSize()))
        return false;
    return freeBytes() == pagesLeft * pageSize();
}

qint64 SmallTmpfs::freeBytes() const
{
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(path()).constData(), &fs) != 0)
        return -1;
    return qint64(fs.f_bavail) * qint64(fs.f_frsize);
}

qint64 SmallTmpfs::pageSize()
{
    return ::sysconf(_SC_PAGESIZE);
}

}  // namespace padrune::test
