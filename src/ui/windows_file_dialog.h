// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace padrune::ui {

// What a file dialog is to show.
struct FileDialogRequest {
    enum class Mode { Open, Save } mode = Mode::Open;
    QString title;
    QString folder;    // where it starts
    QString fileName;  // offered in its name box
    // As QFileDialog takes them ("ADV files (*.adv)", "All files (*)"), the first one chosen.
    QStringList filters;
    QString defaultSuffix;          // added to a name typed without an extension; none if empty
    bool confirmOverwrite = false;  // asks before a chosen file is replaced
};

// Windows' own file dialog, shown as a Windows program shows it: owned by the window of owner,
// which it disables while it is open and gives the keyboard back to when it closes. The file
// chosen (forward slashes), or the empty text on Cancel. Nothing where Windows' own dialog is
// not to be had (other systems, Qt's offscreen platform of the tests): Qt's own is the caller's
// to show then.
//
// Not Qt's dialog in its native form: that one stands behind an unseen dialog of Qt's, modal in
// Qt's way as well, to which Qt passes the keyboard when Windows' dialog gives it back, so that
// no window had it after the dialog closed; and it keeps its history in the registry (Qt's
// shared "QtProject" key) when it goes, which a portable program must not.
std::optional<QString> windowsFileDialog(QWidget *owner, const FileDialogRequest &request);

}  // namespace padrune::ui
