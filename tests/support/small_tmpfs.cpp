// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "small_tmpfs.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace padrune::test {

namespace {

#ifdef _WIN32
// Pages of the runner's disks, as it mounts them.
constexpr int kRunnersPages = 16;
constexpr qint64 kRunnersPageSize = 4096;

// The runner's disk is shared by the tests of a suite: each finds it as the last one left it.
void empty(const QString &folder)
{
    QDir dir(folder);
    for (const QFileInfo &entry :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        QFile::setPermissions(entry.filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (entry.isDir())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}
#endif

}  // namespace

#ifdef _WIN32

SmallTmpfs::SmallTmpfs(Mode mode, int pages)
{
    const QString disk = qEnvironmentVariable(mode == Mode::ReadOnly ? "PADRUNE_READ_ONLY_DISK" : "PADRUNE_SMALL_DISK");
    if (disk.isEmpty()) {
        why_ = QStringLiteral(
            "needs the small disks that tests/windows/run_under_wine.sh mounts as root (CI runs as root)");
        return;
    }
    if (pages != kRunnersPages) {
        why_ = QStringLiteral("the runner's disks have %1 pages").arg(kRunnersPages);
        return;
    }
    path_ = QDir::fromNativeSeparators(disk);
    if (mode == Mode::ReadWrite)
        empty(path_);
    mounted_ = true;
}

SmallTmpfs::~SmallTmpfs()
{
    if (mounted_)
        empty(path_);
}

qint64 SmallTmpfs::freeBytes() const
{
    ULARGE_INTEGER available{};
    const QString native = QDir::toNativeSeparators(path_) + QLatin1Char('\\');
    if (!::GetDiskFreeSpaceExW(reinterpret_cast<const wchar_t *>(native.utf16()), &available, nullptr, nullptr))
        return -1;
    return qint64(available.QuadPart);
}

qint64 SmallTmpfs::pageSize()
{
    return kRunnersPageSize;
}

#else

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
    path_ = mountPoint_.path();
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

#endif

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

}  // namespace padrune::test
