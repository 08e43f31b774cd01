// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/dialogs.h"

#include "format/code_page.h"
#include "support/keyboard.h"
#include "support/self_run.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QFontDatabase>
#include <QtMath>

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
    for (const Case &c :
         {Case{MessageIcon::Critical, QMessageBox::Critical}, Case{MessageIcon::Exclamation, QMessageBox::Warning},
          Case{MessageIcon::None, QMessageBox::NoIcon}}) {
        const auto box = dialogs.buildMessageBox(QStringLiteral("first \r\nsecond"), c.icon);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Padrune for Windows95"));
        EXPECT_EQ(box->icon(), c.shown);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        EXPECT_EQ(box->text(), QStringLiteral("first \nsecond"));
    }
}

// A short message ("padrune already running") leaves the box as wide as its whole title needs in
// the title bar's font, beside the window's icon and buttons.
TEST(QtDialogs, AShortMessageKeepsTheTitleWhole)
{
    const QtDialogs dialogs(QStringLiteral("Padrune for Windows95"));
    const auto box = dialogs.buildMessageBox(QStringLiteral("padrune already running "), MessageIcon::Exclamation);
    box->show();
    const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    EXPECT_GE(box->width(), title.horizontalAdvance(box->windowTitle()) + 4 * title.height());
    box->hide();
}

// The icon a box shows, as the box's label holds it.
QPixmap iconOf(QMessageBox &box)
{
    const auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label"));
    return label ? label->pixmap() : QPixmap();
}

QStyle::StandardPixmap standardOf(MessageIcon icon)
{
    return icon == MessageIcon::Critical ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxWarning;
}

// At this process's scale: a box's icon is the sharpest picture there is for the device pixels
// of its screen (Windows' own at that size; elsewhere the largest the style has up to it), and is
// shown no larger than the box's icon.
TEST(QtDialogs, MessageIconsAreDrawnForTheDevicePixelsOfTheirScreen)
{
    const QtDialogs dialogs(QStringLiteral("Padrune for Windows95"));
    for (const MessageIcon icon : {MessageIcon::Critical, MessageIcon::Exclamation}) {
        const auto box = dialogs.buildMessageBox(QStringLiteral("A message"), icon);
        const QPixmap shown = iconOf(*box);
        ASSERT_FALSE(shown.isNull());
        const int size = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box.get());
        const qreal ratio = box->devicePixelRatio();
        const int wanted = qCeil(size * ratio);
        const QIcon style = box->style()->standardIcon(standardOf(icon), nullptr, box.get());
        EXPECT_GE(shown.width(), std::min(wanted, style.actualSize(QSize(wanted, wanted)).width())) << "at " << ratio;
        EXPECT_LE(shown.width() / shown.devicePixelRatio(), size + 0.5) << "at " << ratio;
#ifdef _WIN32
        // Windows' own picture at that size, not its 32-pixel one blown up.
        EXPECT_EQ(shown.width(), wanted) << "at " << ratio;
        if (ratio >= 2) {
            const QImage small = style.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
            const QImage blownUp = small.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
            EXPECT_NE(shown.toImage().convertToFormat(QImage::Format_ARGB32), blownUp);
        }
#endif
    }
    const auto question = dialogs.buildQuestionBox(QStringLiteral("A question?"));
    EXPECT_FALSE(iconOf(*question).isNull());
}

// At 200 % Windows' message icons were pixelated; 150 % is tried alike.
TEST(QtDialogs, MessageIconsAreSharpAt150And200PerCent)
{
    for (const char *scale : {"1.5", "2"}) {
        QProcessEnvironment scaled;
        scaled.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
        EXPECT_TRUE(
            test::runSelf(QStringLiteral("QtDialogs.MessageIconsAreDrawnForTheDevicePixelsOfTheirScreen"), scaled))
            << scale;
    }
}

TEST(QtDialogs, InputBoxHasPromptTitleNoDefaultAndRefusesCharactersTheFileCannotHold)
{
    const QtDialogs dialogs(QStringLiteral("app"), adv::canEncode);
    const auto box =
        dialogs.buildInputBox(QStringLiteral("Please Enter the name"), QStringLiteral("Padrune for Windows 95"));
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
    for (const QString &pasted :
         {QStringLiteral(" II\n\n"), QStringLiteral("\r\n\r\n"), QStringLiteral("\x1a"), QStringLiteral(" I\nI")}) {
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

// The name offered is shown whole: the box's limit is set before its text, which a line edit
// would cut at its own default of 32,767 characters.
TEST(QtDialogs, InputBoxOffersItsDefaultWholeAndHoldsNoMoreThanItsLimit)
{
    QtDialogs dialogs(QStringLiteral("app"), adv::canEncode);
    const QString longName(40000, QLatin1Char('n'));
    EXPECT_EQ(dialogs.buildInputBox(QStringLiteral("name"), QStringLiteral("title"), longName)->textValue(), longName);

    dialogs.setInputMaxLength(255);
    const QString fits(255, QLatin1Char('f'));
    const auto box = dialogs.buildInputBox(QStringLiteral("name"), QStringLiteral("title"), fits);
    EXPECT_EQ(box->textValue(), fits);
    auto *edit = box->findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    edit->end(false);
    test::typeText(edit, QStringLiteral("x"));
    EXPECT_EQ(box->textValue(), fits);
}

TEST(QtDialogs, AnOfferHasYesAsDefault)
{
    const QtDialogs dialogs(QStringLiteral("Padrune for Windows95"));
    const auto box = dialogs.buildOfferBox(QStringLiteral("Export it as a PDF file instead?"));
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::No));
}

TEST(QtDialogs, QuestionBoxAsksYesOrNoUnderTheApplicationTitleWithNoAsDefault)
{
    const QtDialogs dialogs(QStringLiteral("Padrune for Windows95"));
    const auto box = dialogs.buildQuestionBox(QStringLiteral("Replace it?"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Padrune for Windows95"));
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_EQ(box->text(), QStringLiteral("Replace it?"));
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::No));
}

// Runs the action on the modal box once the program waits for it.
template <class Box>
void whenShown(std::function<void(Box &)> action)
{
    QTimer::singleShot(0, qApp, [action] {
        auto *box = qobject_cast<Box *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        action(*box);
    });
}

// The real boxes, run by their own modal loops and answered with keys.
TEST(QtDialogs, RealQuestionBoxGivesYesOnlyForYes)
{
    QtDialogs dialogs(QStringLiteral("Padrune for Windows95"));
    struct Case {
        const char *label;
        std::function<void(QMessageBox &)> answer;
        bool yes;
    };
    for (const Case &c : {
             Case{"return", [](QMessageBox &box) { QTest::keyClick(&box, Qt::Key_Return); }, false},
             Case{"escape", [](QMessageBox &box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
             Case{"yes", [](QMessageBox &box) { box.button(QMessageBox::Yes)->click(); }, true},
             Case{"tabToYesThenSpace",
                  [](QMessageBox &box) {
                      box.button(QMessageBox::Yes)->setFocus();
                      QTest::keyClick(box.button(QMessageBox::Yes), Qt::Key_Space);
                  },
                  true},
         }) {
        whenShown<QMessageBox>(c.answer);
        EXPECT_EQ(dialogs.questionBox(QStringLiteral("Replace it?")), c.yes) << c.label;
    }
}

TEST(QtDialogs, RealInputBoxOffersItsDefaultSelectedAndCancelKeepsIt)
{
    QtDialogs dialogs(QStringLiteral("app"), adv::canEncode);
    struct Case {
        const char *label;
        std::function<void(QInputDialog &)> answer;
        QString result;
    };
    QString selected;
    for (const Case &c : {
             Case{"returnKeepsIt",
                  [&selected](QInputDialog &box) {
                      selected = box.findChild<QLineEdit *>()->selectedText();
                      QTest::keyClick(&box, Qt::Key_Return);
                  },
                  QStringLiteral("Demo")},
             Case{"typingReplacesIt",
                  [](QInputDialog &box) {
                      QTest::keyClicks(box.findChild<QLineEdit *>(), QStringLiteral("Red Baron"));
                      QTest::keyClick(&box, Qt::Key_Return);
                  },
                  QStringLiteral("Red Baron")},
             Case{"cancelKeepsIt",
                  [](QInputDialog &box) {
                      QTest::keyClicks(box.findChild<QLineEdit *>(), QStringLiteral("x"));
                      QTest::keyClick(&box, Qt::Key_Escape);
                  },
                  QStringLiteral("Demo")},
         }) {
        whenShown<QInputDialog>(c.answer);
        EXPECT_EQ(dialogs.inputBox(QStringLiteral("name?"), QStringLiteral("title"), QStringLiteral("Demo")), c.result)
            << c.label;
    }
    EXPECT_EQ(selected, QStringLiteral("Demo"));

    // Without a default, Cancel gives the empty text, as it always has.
    whenShown<QInputDialog>([](QInputDialog &box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(dialogs.inputBox(QStringLiteral("name?"), QStringLiteral("title")), QString());
}

// The real save dialog of Export Card as PDF: it offers the proposed name in its folder, adds
// ".pdf" to a name typed without an extension, and gives nothing on Cancel.
TEST(QtDialogs, RealPdfSaveDialogOffersTheNameInItsFolderAndAddsTheExtension)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QtDialogs dialogs(QStringLiteral("app"));
    struct Answer {
        QString typed;  // empty: Cancel
        QString chosen;
    };
    for (const Answer &a : {Answer{QStringLiteral("Falcon"), dir.filePath(QStringLiteral("Falcon.pdf"))},
                            Answer{QStringLiteral("Falcon.card"), dir.filePath(QStringLiteral("Falcon.card"))},
                            Answer{QString(), QString()}}) {
        SCOPED_TRACE(a.typed.toStdString());
        QString offeredFolder;
        QStringList offered;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->acceptMode(), QFileDialog::AcceptSave);
            offeredFolder = box->directory().absolutePath();
            offered = box->selectedFiles();
            if (a.typed.isEmpty()) {
                box->reject();
                return;
            }
            box->selectFile(a.typed);
            static_cast<QDialog *>(box)->accept();  // as its Save button does
        });
        EXPECT_EQ(dialogs.pdfFileName(dir.filePath(QStringLiteral("Demo.pdf"))), a.chosen);
        EXPECT_EQ(offeredFolder, QDir(dir.path()).absolutePath());
        EXPECT_EQ(offered, QStringList{dir.filePath(QStringLiteral("Demo.pdf"))});
    }
}

// The names the dialog lists in its folder, once it has read it (and filtered it anew).
QStringList listed(QFileDialog &dialog, int count)
{
    auto *model = dialog.findChild<QFileSystemModel *>();
    if (!model)
        return {QStringLiteral("<no model>")};
    const QModelIndex folder = model->index(dialog.directory().absolutePath());
    // Another count shows in the names.
    static_cast<void>(QTest::qWaitFor([&] { return model->rowCount(folder) == count; }));
    QStringList names;
    for (int row = 0; row < model->rowCount(folder); ++row)
        names.append(model->index(row, 0, folder).data().toString());
    names.sort();
    return names;
}

// Qt's own file dialog, as this platform has it: the ADV files in any letter case, and
// everything beside them.
TEST(QtDialogs, OpenDialogStartsInTheFolderAndListsAdvFilesInAnyLetterCase)
{
    QTemporaryDir dir;
    for (const char *name : {"a.adv", "B.ADV", "c.Adv", "notes.txt", "adv"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QtDialogs dialogs(QStringLiteral("Padrune for Windows95"));
    const auto dialog =
        dialogs.buildOpenDialog(QStringLiteral("Open"), dir.path(), QStringLiteral("ADV files (*.adv);;All files (*)"));
    dialog->show();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Open"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog->directory().absolutePath(), dir.path());
    EXPECT_EQ(listed(*dialog, 3), (QStringList{"B.ADV", "a.adv", "c.Adv"}));
    dialog->selectNameFilter(QStringLiteral("All files (*)"));
    EXPECT_EQ(listed(*dialog, 5), (QStringList{"B.ADV", "a.adv", "adv", "c.Adv", "notes.txt"}));
    dialog->hide();
}

TEST(QtDialogs, SaveDialogOffersTheNameInItsFolderAndLeavesTheQuestionToTheProgram)
{
    QTemporaryDir dir;
    const QtDialogs dialogs(QStringLiteral("Padrune for Windows95"));
    const auto dialog =
        dialogs.buildSaveDialog(QStringLiteral("Save Game As"), dir.filePath(QStringLiteral("Demo.adv")),
                                QStringLiteral("ADV files (*.adv);;All files (*)"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->directory().absolutePath(), dir.path());
    EXPECT_EQ(dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text(), QStringLiteral("Demo.adv"));
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    // The program adds the extension itself, by its own rule.
    EXPECT_EQ(dialog->defaultSuffix(), QString());
}

}  // namespace
}  // namespace padrune::ui
