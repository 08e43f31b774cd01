// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/file_name.h"

#include <QByteArray>
#include <QString>

namespace padrune::platform {

struct FileResult {
    bool ok = true;
    QString reason;  // why it failed, in words the user can act on
};

// Who may read and write the file that replaces the old one: whoever could before (the old
// file's permissions, or the usual ones for a new file), or the user alone (on POSIX mode 0600,
// also while it is written).
enum class FileAccess { AsBefore, UserAlone };

// Whether a link at the path is followed, under the rule below, or refused as anything else in
// the file's place that is no regular file: a file that only the program writes, in a folder
// of the user's own, is never a link, so one there was put by someone else, and would aim the
// write at whatever file it leads to.
enum class LinkAtPath { Follow, Refuse };

// Replaces the file at the path by the bytes, whole or not at all: the bytes go to a new file
// in the same folder, which takes the old one's place once it is complete on disk, so a
// failure leaves the previous file as it was and nothing beside it. Only a regular file is
// replaced (or none made): a pipe or a device in its place is refused. The new file keeps the
// old one's permissions, without set-user-id and set-group-id, and its owner and group where
// the process may give them (root may).
//
// A link at the path is followed only when it belongs to the user or to the owner of the
// folder it sits in (the kernel's rule for links in sticky folders): in a folder that others
// may write, anyone could plant a link to one of the user's files elsewhere. Root follows its
// own links alone: anyone else's, the folder owner's too, could aim root's write at any file
// of the system. A full disk is reported with the folder whose disk it is. The link is
// resolved once, here, and the new file is renamed onto what it led to; a rename never follows
// a link, so nothing planted after the check can redirect the write.
//
// The new file is unnamed while it is written where the file system allows, so that nothing
// is left beside the old one whatever happens to the program meanwhile; elsewhere it has a
// temporary name, REGISTER.ADV.XXXXXX.
//
// path is the system's bytes for the name (see fileNameBytes), which need not be valid text.
FileResult replaceFile(const QByteArray &path, const QByteArray &bytes, FileAccess access = FileAccess::AsBefore,
                       LinkAtPath links = LinkAtPath::Follow);
inline FileResult replaceFile(const QString &path, const QByteArray &bytes, FileAccess access = FileAccess::AsBefore,
                              LinkAtPath links = LinkAtPath::Follow)
{
    return replaceFile(fileNameBytes(path), bytes, access, links);
}

}  // namespace padrune::platform
