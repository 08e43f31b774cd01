#include "adv/code_page.h"
#include "support/keyboard.h"
#include "ui/dialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace padrune::ui {
namespace {

TEST(QtDialogs, MessageBoxShowsTheApplicationTitleAndOkAlone)
{
    const QtDialogs dialogs(QStringLiteral("Padrune for Windows95"));
    struct Case {
        MessageIcon icon;
        QMessageBox::Icon shown;
    };
    for (const Case &c : {Case{MessageIcon::Critical, QMessageBox::Critical},
                          Case{MessageIcon::Exclamation, QMessageBox::Warning},
                          Case{MessageIcon::None, QMessageBox::NoIcon}}) {
        const auto box = dialogs.buildMessageBox(QStringLiteral("first \r\nsecond"), c.icon);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Padrune for Windows95"));
        EXPECT_EQ(box->icon(), c.shown);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        EXPECT_EQ(box->text(), QStringLiteral("first \nsecond"));
    }
}

TEST(QtDialogs, InputBoxHasPromptTitleNoDefaultAndRefusesCharactersTheFileCannotHold)
{
    const QtDialogs dialogs(QStringLiteral("app"), adv::canEncode);
    const auto box = dialogs.buildInputBox(QStringLiteral("Please Enter the name"), QStringLiteral("Padrune for Windows 95"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Padrune for Windows 95"));
    EXPECT_EQ(box->labelText(), QStringLiteral("Please Enter the name"));
    EXPECT_TRUE(box->textValue().isEmpty());

    auto *edit = box->findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    test::typeText(edit, QStringLiteral("  F\u00e9\u20ac\u4e2d\U0001F600!"));
    EXPECT_EQ(edit->text(), QStringLiteral("  F\u00e9\u20ac!"));
}

TEST(QtDialogs, InputBoxRefusesControlCharactersTypedOrPastedAndTakesAnyLength)
{
    const QtDialogs dialogs(QStringLiteral("app"), adv::canEncode);
    const auto box = dialogs.buildInputBox(QStringLiteral("Please Enter the name"), QStringLiteral("title"));
    auto *edit = box->findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);

    test::typeText(edit, QStringLiteral("Red\x1a\t Baron\x7f"));
    EXPECT_EQ(edit->text(), QStringLiteral("Red Baron"));
    for (const QString &pasted : {QStringLiteral(" II\n\n"), QStringLiteral("\r\n\r\n"), QStringLiteral("\x1a"),
                                  QStringLiteral(" I\nI")}) {
        QGuiApplication::clipboard()->setText(pasted);
        edit->paste();
        EXPECT_EQ(edit->text(), QStringLiteral("Red Baron")) << pasted.toStdString();
    }
    // One line break at the end is what copying a line brings along; it is dropped.
    QGuiApplication::clipboard()->setText(QStringLiteral(" II\n"));
    edit->paste();
    EXPECT_EQ(box->textValue(), QStringLiteral("Red Baron II"));

    // The game name has no length limit; the box used to cut it at 32,767 characters.
    const QString longName(100000, QLatin1Char('n'));
    edit->clear();
    QGuiApplication::clipboard()->setText(longName);
    edit->paste();
    EXPECT_EQ(box->textValue().size(), longName.size());
    EXPECT_TRUE(box->textValue() == longName);
    QGuiApplication::clipboard()->clear();
}

}  // namespace
}  // namespace padrune::ui
