// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/file_name.h"
#include "platform/replace_file.h"

namespace padrune::platform::detail {

// replaceFile() with the kind of new file chosen: tests take the temporary name to try what
// file systems without unnamed files get.
enum class NewFileKind { UnnamedWherePossible, TemporaryName };
FileResult replaceFileWith(const QByteArray &path, const QByteArray &bytes, NewFileKind kind,
                           FileAccess access = FileAccess::AsBefore, LinkAtPath links = LinkAtPath::Follow);
inline FileResult replaceFileWith(const QString &path, const QByteArray &bytes, NewFileKind kind)
{
    return replaceFileWith(fileNameBytes(path), bytes, kind);
}

}  // namespace padrune::platform::detail
