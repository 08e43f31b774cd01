// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/code_page.h"
#include "support/keyboard.h"
#include "support/program_harness.h"
#include "ui/detail/beep_count.h"
#include "ui/dialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace padrune {
namespace {

// Pastes as the user does: copied to the clipboard, then Ctrl+V in the box.
void pasteInto(QLineEdit *box, const QString &copied)
{
    QGuiApplication::clipboard()->setText(copied);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

std::string shown(const QString &text)
{
    return text.toUtf8().replace('\r', "\\r").replace('\n', "\\n").toStdString();
}

TEST(Paste, ANameCopiedWithItsLineBreakArrivesWithoutIt)
{
    const ui::QtDialogs dialogs(QStringLiteral("app"), adv::canEncode);
    const auto box = dialogs.buildInputBox(QStringLiteral("Please Enter the name"), QStringLiteral("title"));
    box->show();
    auto *edit = box->findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    const int beeps = ui::beepCount();

    for (const QString &copied :
         {QStringLiteral("Falcon\n"), QStringLiteral("Falcon\r\n"), QStringLiteral("Falcon\r")}) {
        edit->clear();
        pasteInto(edit, copied);
        EXPECT_EQ(box->textValue(), QStringLiteral("Falcon")) << shown(copied);
    }
    // Pasted into the middle of a name, the break goes from where the paste ends.
    edit->setText(QStringLiteral("Red Baron"));
    edit->setCursorPosition(4);
    pasteInto(edit, QStringLiteral("Great \r\n"));
    EXPECT_EQ(box->textValue(), QStringLiteral("Red Great Baron"));
    EXPECT_EQ(edit->cursorPosition(), 10);
    EXPECT_EQ(ui::beepCount(), beeps);

    box->hide();
    QGuiApplication::clipboard()->clear();
}

// What a box does with a paste, whichever box it is.
struct PasteCase {
    QString copied;
    QString arrives;  // into an empty box
    bool beeps;
};

const PasteCase kPastes[] = {
    {QStringLiteral("7\n"), QStringLiteral("7"), false},
    {QStringLiteral("7\r\n"), QStringLiteral("7"), false},
    {QStringLiteral("7\r"), QStringLiteral("7"), false},
    {QStringLiteral("7\n\n"), QString(), true},  // more than the one break a copied line brings
    {QStringLiteral("\n7"), QString(), true},
    {QStringLiteral("7\t"), QString(), true},
    {QStringLiteral("\u4e2d"), QString(), true},  // outside the code page
};

void checkBox(QLineEdit *box)
{
    SCOPED_TRACE(box->objectName().toStdString());
    for (const PasteCase &c : kPastes) {
        box->clear();
        const int beeps = ui::beepCount();
        pasteInto(box, c.copied);
        EXPECT_EQ(box->text(), c.arrives) << shown(c.copied);
        EXPECT_EQ(ui::beepCount() - beeps, c.beeps ? 1 : 0) << shown(c.copied);
    }
    // Typed as well: a refused key beeps, a taken one does not.
    box->clear();
    const int beeps = ui::beepCount();
    test::typeText(box, QStringLiteral("\u4e2d"));
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(ui::beepCount() - beeps, 1);
    test::typeText(box, QStringLiteral("8"));
    EXPECT_EQ(box->text(), QStringLiteral("8"));
    EXPECT_EQ(ui::beepCount() - beeps, 1);
}

TEST(Paste, EveryEditingBoxDropsTheLineBreakAndBeepsAtWhatItRefuses)
{
    test::ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    h.mod->ShowAllThrottleFields();
    int boxes = 0;
    for (QLineEdit *box : h.mod->frmThrottle->findChildren<QLineEdit *>()) {
        checkBox(box);
        ++boxes;
    }
    ASSERT_TRUE(test::choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
    ASSERT_TRUE(h.mod->frmWCS->isVisible());
    for (QLineEdit *box : h.mod->frmWCS->findChildren<QLineEdit *>()) {
        if (box->isReadOnly())
            continue;  // the remark summary takes no typing
        checkBox(box);
        ++boxes;
    }
    EXPECT_EQ(boxes, 10 + 6);
    QGuiApplication::clipboard()->clear();
}

}  // namespace
}  // namespace padrune
