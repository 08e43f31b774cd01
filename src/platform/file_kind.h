// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace padrune::platform {

enum class FileKind {
    Missing,  // nothing there, or nothing the system lets the user look at
    Regular,  // a file on a disk, also through a link
    Other,    // a folder, a pipe or a device: a reader could wait for bytes that never come
};

// What the path leads to, as the system says it.
FileKind fileKind(const QString &path);

}  // namespace padrune::platform
