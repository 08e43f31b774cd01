#include "adv/code_page.h"
#include "support/keyboard.h"
#include "ui/dialogs.h"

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

}  // namespace
}  // namespace padrune::ui
