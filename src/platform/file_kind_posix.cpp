// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "file_kind.h"

#include <QFile>

#include <sys/stat.h>

namespace padrune::platform {

FileKind fileKind(const QString &path)
{
    struct stat st {};
    // stat follows links, so a link to a file is Regular; any failure, also permission denied, is
    // Missing.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return FileKind::Missing;
    return S_ISREG(st.st_mode) ? FileKind::Regular : FileKind::Other;
}

}  // namespace padrune::platform
