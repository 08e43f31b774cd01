// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The card and the kneeboard as pictures, from the menus: the card on the clipboard, and the
// kneeboard's folder kept from one export to the next.

#include "card_commands.h"
#include "mod_main.h"
#include "platform/user_settings.h"
#include "ui/dialogs.h"
#include "ui/form.h"
#include "ui/forms.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

namespace padrune {

void ModMain::copyCard()
{
    const QImage card = cardPicture(store, gameFile(), kCardClipboardDpi);
    if (card.isNull()) {
        forms_.dialogs().messageBox(tr("The card could not be copied: its picture could not be made."),
                                    ui::MessageIcon::Critical);
        return;
    }
    QGuiApplication::clipboard()->setImage(card);
}

void ModMain::exportKneeboardPages()
{
    const QString kept = settings_ ? settings_->value(QStringLiteral("kneeboard/folder")).toString() : QString();
    const QString start = !kept.isEmpty() && QFileInfo(kept).isDir() ? kept : QDir::homePath();
    const QString written = exportKneeboard(store, gameFile(), forms_.dialogs(), start);
    if (!written.isEmpty() && settings_)
        settings_->setValue(QStringLiteral("kneeboard/folder"), written);
}

}  // namespace padrune
