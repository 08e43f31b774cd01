// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/program_harness.h"
#include "ui/twips.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace padrune {
namespace {

struct Expected {
    const char *caption;  // nullptr: separator
    const char *nameOnWCS;
    const char *nameOnThrottle;
    bool visible = true;  // the recent games and their line only show with some
    const char *shortcut = "";
    bool greyed = false;  // until there is something for it to do
};

// The menu bar as the user sees it, menu by menu.
const std::vector<std::pair<std::pair<const char *, const char *>, std::vector<Expected>>> kMenuBar{
    {{"&File", "mnuFile"},
     {{"&New", "mnuNew", "mnuNew"},
      {"&Open\u2026", "mnuOpen", "mnuOpen", true, "Ctrl+O"},
      // A submenu, shown while a game is kept for recovery.
      {"&Recover Unsaved Game", "mnuRecover", "mnuRecover", false},
      {"Save &Game", "mnuSaveGame", "mnuSaveGame"},
      {"Save Game &As\u2026", "mnuSaveGameAs", "mnuSaveGameAs"},
      {"&Create ADV File", "mnuCreate", "mnuCreate"},
      // Ctrl+P prints, as in every program.
      {"&Print Card…", "mnuPrintCard", "mnuPrintCard", true, "Ctrl+P"},
      {"Print Pre&view", "mnuPrintPreview", "mnuPrintPreview"},
      {"&Export Card as PDF…", "mnuExportCard", "mnuExportCard"},
      {"Export Card as P&icture…", "mnuExportCardPicture", "mnuExportCardPicture"},
      {"Export &Kneeboard…", "mnuExportKneeboard", "mnuExportKneeboard"},
      {"Export as &Spreadsheet…", "mnuExportSpreadsheet", "mnuExportSpreadsheet"},
      // The overview of the whole game, and another game beside it.
      {"Overvie&w", "mnuOverview", "mnuOverview", true, "F2"},
      {"Co&mpare With\u2026", "mnuCompareWith", "mnuCompareWith"},
      // The whole game as a table.
      {"All Con&trols", "mnuAllControls", "mnuAllControls", true, "F3"},
      {nullptr, "mnuFileLine", "mnuFileLine"},
      {"", "mnuRecent1", "mnuRecent1", false},
      {"", "mnuRecent2", "mnuRecent2", false},
      {"", "mnuRecent3", "mnuRecent3", false},
      {"", "mnuRecent4", "mnuRecent4", false},
      {nullptr, "mnuRecentLine", "mnuRecentLine", false},
      {"E&xit", "mnuExit", "mnuExit"}}},
    // The one menu beside the original bar: the steps of the game, and the control on screen.
    {{"&Edit", "mnuEdit"},
     {{"&Undo", "mnuUndo", "mnuUndo", true, "Ctrl+Z", true},
      {"&Redo", "mnuRedo", "mnuRedo", true, "Ctrl+Y", true},
      {nullptr, "mnuEditLine", "mnuEditLine"},
      {"&Copy Control", "mnuCopyControl", "mnuCopyControl", true, "", true},
      {"&Paste Control", "mnuPasteControl", "mnuPasteControl", true, "", true},
      {"S&wap With", "mnuSwapWith", "mnuSwapWith", true, "", true},
      {"C&lear Control", "mnuClearControl", "mnuClearControl", true, "", true},
      {nullptr, "mnuEditCardLine", "mnuEditCardLine"},
      // The card as a picture, on either editor.
      {"Cop&y Card", "mnuCopyCard", "mnuCopyCard"}}},
    {{"&WCS", "mnuWCS"},
     {{"WCS Button &1", "mnuButton1", "mnuWCSButton1"},
      {"WCS Button &2", "mnuButton2", "mnuWCSButton2"},
      {"WCS Button &3", "mnuButton3", "mnuWCSButton3"},
      {"WCS Button &4", "mnuButton4", "mnuWCSButton4"},
      {"WCS Button &5", "mnuButton5", "mnuWCSButton5"},
      {"WCS Button &6", "mnuButton6", "mnuWCSButton6"},
      {nullptr, "mnuWCSLine", "mnWCSLine"},
      {"WCS &Throttle", "mnuWCSThrottle", "mnuWCSThrottle"}}},
    {{"F&CS", "mnuFCS"},
     {{"FCS &Top Button", "mnuFCSTopButton", "mnuFCSTopButton"},
      {"FCS &Mid Button", "mnuFCSMidButton", "mnuFCSMidButton"},
      {"FCS &Bottom Button", "mnuFCSBottomButton", "mnuFCSBottomButton"}}},
    {{"&Hat", "mnuHat"},
     {{"Hat &Up", "mnuHatUp", "mnuHatUp"},
      {"Hat &Down", "mnuHatDown", "mnuHatDown"},
      {"Hat &Left", "mnuHatLeft", "mnuHatLeft"},
      {"Hat &Right", "mnuHatRight", "mnuHatRight"}}},
    {{"&Help", "mnuHelp"}, {{"&Contents", "mnuContents", "mnuContents"}, {"&About", "mnuAbout", "mnuAbout"}}},
};

void expectMenuBar(ui::Form &editor, bool isThrottle)
{
    auto *bar = editor.findChild<QMenuBar *>();
    ASSERT_NE(bar, nullptr);
    const QList<QAction *> tops = bar->actions();
    ASSERT_EQ(tops.size(), static_cast<qsizetype>(kMenuBar.size()));
    for (std::size_t m = 0; m < kMenuBar.size(); ++m) {
        const auto &[top, entries] = kMenuBar[m];
        QMenu *menu = tops[static_cast<qsizetype>(m)]->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), QString::fromLatin1(top.first));
        EXPECT_EQ(menu->objectName(), QString::fromLatin1(top.second));
        const QList<QAction *> actions = menu->actions();
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(entries.size())) << top.first;
        // Within a menu an access key leads to one entry (the recent games show only with some).
        QList<QKeySequence> keys;
        for (QAction *action : actions) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            const QKeySequence key = QKeySequence::mnemonic(action->text());
            EXPECT_FALSE(key.isEmpty()) << action->objectName().toStdString();
            EXPECT_FALSE(keys.contains(key)) << action->objectName().toStdString() << " shares its access key";
            keys.append(key);
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Expected &e = entries[i];
            QAction *action = actions[static_cast<qsizetype>(i)];
            EXPECT_EQ(action->objectName(), QString::fromLatin1(isThrottle ? e.nameOnThrottle : e.nameOnWCS));
            EXPECT_EQ(action->isSeparator(), e.caption == nullptr);
            if (e.caption) {
                EXPECT_EQ(action->text(), QString::fromUtf8(e.caption));
            }
            EXPECT_EQ(action->isVisible(), e.visible) << e.nameOnWCS;
            EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(e.shortcut))) << e.nameOnWCS;
            const bool greyed = e.greyed || (isThrottle && action->objectName() == QLatin1String("mnuWCSThrottle"));
            // Qt takes a hidden entry for a disabled one too.
            EXPECT_EQ(action->isEnabled(), !greyed && e.visible) << e.nameOnWCS;
        }
    }
}

TEST(EditorMenuBar, ThrottleEditorCarriesTheWholeBarWithWCSThrottleGreyed)
{
    test::ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    expectMenuBar(h.mod->frmThrottle.get(), true);

    // A greyed entry never acts.
    auto *entry = h.mod->frmThrottle->findChild<QAction *>(QStringLiteral("mnuWCSThrottle"));
    entry->trigger();
    EXPECT_TRUE(h.mod->frmThrottle->isVisible());
}

TEST(EditorMenuBar, ButtonEditorCarriesTheSameBarUnderItsOwnNames)
{
    test::ProgramHarness h;
    expectMenuBar(h.mod->frmWCS.get(), false);
    EXPECT_EQ(h.mod->frmWCS->windowTitle(), QStringLiteral("Padrune for Windows 95"));
}

// The menu the bar has open, or the title it only highlights, by the menu's name.
QString barState(QMenuBar &bar)
{
    if (auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
        return QStringLiteral("open ") + open->objectName();
    if (QAction *highlighted = bar.activeAction())
        return QStringLiteral("highlighted ") + highlighted->menu()->objectName();
    return QStringLiteral("none");
}

// A key as the keyboard sends it, to the open menu if there is one.
void press(ui::Form &window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *popup = QApplication::activePopupWidget();
    QTest::keyClick(popup ? popup->windowHandle() : window.windowHandle(), key, modifiers);
}

TEST(EditorMenuBar, AltHOpensTheHatMenuEveryTimeAndHInMenuModeMovesOnToHelp)
{
    test::ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Demo")));
    ASSERT_TRUE(test::choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
    FrmWCS &f = h.mod->frmWCS.get();
    QApplication::setActiveWindow(&f);
    QMenuBar &bar = *f.findChild<QMenuBar *>();

    // Five presses in a row, each followed by an entry's access key. Qt used to take turns
    // between "&Hat" and "&Help", so every other press left Help open.
    struct Choice {
        Qt::Key key;
        const char *caption;
    };
    for (const Choice &c : {Choice{Qt::Key_U, "FCS HAT Up  - Demo"}, Choice{Qt::Key_D, "FCS HAT Down - Demo"},
                            Choice{Qt::Key_L, "FCS HAT Left  - Demo"}, Choice{Qt::Key_R, "FCS HAT Right  - Demo"},
                            Choice{Qt::Key_U, "FCS HAT Up  - Demo"}}) {
        press(f, Qt::Key_H, Qt::AltModifier);
        EXPECT_EQ(barState(bar), QStringLiteral("open mnuHat"));
        press(f, c.key);
        EXPECT_EQ(f.lblCaption->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(barState(bar), QStringLiteral("none"));
    }

    // With Hat open, H moves on to Help and back again; the arrow keys go as they always did.
    press(f, Qt::Key_H, Qt::AltModifier);
    press(f, Qt::Key_H);
    EXPECT_EQ(barState(bar), QStringLiteral("open mnuHelp"));
    press(f, Qt::Key_H);
    EXPECT_EQ(barState(bar), QStringLiteral("open mnuHat"));
    press(f, Qt::Key_Right);
    EXPECT_EQ(barState(bar), QStringLiteral("open mnuHelp"));
    press(f, Qt::Key_Left);
    press(f, Qt::Key_Left);
    EXPECT_EQ(barState(bar), QStringLiteral("open mnuFCS"));
    press(f, Qt::Key_Escape);
    press(f, Qt::Key_Escape);
    EXPECT_EQ(barState(bar), QStringLiteral("none"));

    // A plain Alt puts the bar in menu mode: H highlights Hat, then Help, then Hat again.
    press(f, Qt::Key_Alt);
    EXPECT_EQ(barState(bar), QStringLiteral("highlighted mnuFile"));
    press(f, Qt::Key_H);
    EXPECT_EQ(barState(bar), QStringLiteral("highlighted mnuHat"));
    press(f, Qt::Key_H);
    EXPECT_EQ(barState(bar), QStringLiteral("highlighted mnuHelp"));
    press(f, Qt::Key_H);
    EXPECT_EQ(barState(bar), QStringLiteral("highlighted mnuHat"));
    press(f, Qt::Key_Down);
    EXPECT_EQ(barState(bar), QStringLiteral("open mnuHat"));
    press(f, Qt::Key_Escape);
    press(f, Qt::Key_Escape);
    EXPECT_EQ(barState(bar), QStringLiteral("none"));
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(f.txtUp));  // the keyboard is back

    // The throttle editor's bar does the same.
    ASSERT_TRUE(test::choose(f, "mnuWCSThrottle"));
    FrmThrottle &t = h.mod->frmThrottle.get();
    QApplication::setActiveWindow(&t);
    for (int i = 0; i < 2; ++i) {
        press(t, Qt::Key_H, Qt::AltModifier);
        EXPECT_EQ(barState(*t.findChild<QMenuBar *>()), QStringLiteral("open mnuHat"));
        press(t, Qt::Key_Escape);
        press(t, Qt::Key_Escape);
    }
}

// Makes the editor the window with the keyboard, as a click on it would, and waits until the
// window system has made it so: the first key would otherwise go to activating it.
void takeTheKeyboard(ui::Form &editor)
{
    QApplication::setActiveWindow(&editor);
    editor.windowHandle()->requestActivate();
    ASSERT_TRUE(QTest::qWaitFor([&editor] { return QGuiApplication::focusWindow() == editor.windowHandle(); }));
}

// The menu titles the bar draws in the highlight colour, by the menu's name: most of the
// title's area is that colour.
QStringList drawnHighlighted(QMenuBar &bar)
{
    const QImage image = bar.grab().toImage();
    const QRgb highlight = bar.palette().color(QPalette::Highlight).rgb();
    const qreal ratio = image.devicePixelRatio();
    QStringList titles;
    for (QAction *title : bar.actions()) {
        const QRect area = bar.actionGeometry(title);
        int marked = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                marked += image.pixel(QPoint(int(x * ratio), int(y * ratio))) == highlight ? 1 : 0;
        }
        if (marked * 2 > area.width() * area.height())
            titles.append(title->menu()->objectName());
    }
    return titles;
}

// After Alt alone, or Escape out of a menu, the bar is in menu mode: the letters go to it. The
// title it is on used to be drawn as any other (Fusion marks only an open menu's title), so
// nothing told the user.
TEST(EditorMenuBar, InMenuModeTheTitleTheKeyboardIsOnIsDrawnHighlighted)
{
    test::ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Demo")));
    ASSERT_TRUE(test::choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
    FrmWCS &f = h.mod->frmWCS.get();
    takeTheKeyboard(f);
    QMenuBar &bar = *f.findChild<QMenuBar *>();
    EXPECT_EQ(drawnHighlighted(bar), QStringList());

    press(f, Qt::Key_Alt);
    ASSERT_EQ(barState(bar), QStringLiteral("highlighted mnuFile"));
    EXPECT_EQ(drawnHighlighted(bar), QStringList{"mnuFile"});
    press(f, Qt::Key_Right);
    EXPECT_EQ(drawnHighlighted(bar), QStringList{"mnuEdit"});
    press(f, Qt::Key_Escape);
    EXPECT_EQ(barState(bar), QStringLiteral("none"));
    EXPECT_EQ(drawnHighlighted(bar), QStringList());

    // An open menu's title, and the same title once Escape has closed the menu.
    press(f, Qt::Key_C, Qt::AltModifier);
    ASSERT_EQ(barState(bar), QStringLiteral("open mnuFCS"));
    EXPECT_EQ(drawnHighlighted(bar), QStringList{"mnuFCS"});
    press(f, Qt::Key_Escape);
    ASSERT_EQ(barState(bar), QStringLiteral("highlighted mnuFCS"));
    EXPECT_EQ(drawnHighlighted(bar), QStringList{"mnuFCS"});
    press(f, Qt::Key_Escape);
    EXPECT_EQ(drawnHighlighted(bar), QStringList());
}

// F10 enters menu mode as Alt alone does, and leaves it again, from a highlighted title or an
// open menu; Escape leaves it too. Either way the keyboard is back in the box it was in.
TEST(EditorMenuBar, F10EntersAndLeavesMenuModeAndTheKeyboardGoesBackToTheBox)
{
    test::ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Demo")));
    ASSERT_TRUE(test::choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
    FrmWCS &f = h.mod->frmWCS.get();
    takeTheKeyboard(f);
    QMenuBar &bar = *f.findChild<QMenuBar *>();
    f.txtMid->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), f.txtMid);

    press(f, Qt::Key_F10);
    EXPECT_EQ(barState(bar), QStringLiteral("highlighted mnuFile"));
    EXPECT_EQ(drawnHighlighted(bar), QStringList{"mnuFile"});
    press(f, Qt::Key_F10);
    EXPECT_EQ(barState(bar), QStringLiteral("none"));
    EXPECT_EQ(QApplication::focusWidget(), f.txtMid);

    // Letters and arrow keys work as after Alt; Escape leaves.
    press(f, Qt::Key_F10);
    press(f, Qt::Key_H);
    EXPECT_EQ(barState(bar), QStringLiteral("highlighted mnuHat"));
    press(f, Qt::Key_Escape);
    EXPECT_EQ(barState(bar), QStringLiteral("none"));
    EXPECT_EQ(QApplication::focusWidget(), f.txtMid);

    // From an open menu, one F10 leaves menu mode altogether.
    press(f, Qt::Key_F10);
    press(f, Qt::Key_Down);
    ASSERT_EQ(barState(bar), QStringLiteral("open mnuFile"));
    press(f, Qt::Key_F10);
    EXPECT_EQ(barState(bar), QStringLiteral("none"));
    EXPECT_EQ(QApplication::focusWidget(), f.txtMid);

    // Typing reaches the box again, and nothing was chosen on the way.
    press(f, Qt::Key_B);
    EXPECT_EQ(f.txtMid->text(), QStringLiteral("b"));
    EXPECT_EQ(f.lblCaption->text(), QStringLiteral("WCS Button 1  - Demo"));

    // The throttle editor's bar does the same.
    ASSERT_TRUE(test::choose(f, "mnuWCSThrottle"));
    FrmThrottle &t = h.mod->frmThrottle.get();
    takeTheKeyboard(t);
    QWidget *focused = QApplication::focusWidget();
    press(t, Qt::Key_F10);
    EXPECT_EQ(barState(*t.findChild<QMenuBar *>()), QStringLiteral("highlighted mnuFile"));
    press(t, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), focused);
}

TEST(EditorMenuBar, CaptionsInTheSystemsMenuFontNotTheWindowsBoldOne)
{
    test::ProgramHarness h;
    const QFont menuFont = QApplication::font("QMenuBar");
    for (ui::Form *editor : std::initializer_list<ui::Form *>{&h.mod->frmThrottle.get(), &h.mod->frmWCS.get()}) {
        ASSERT_TRUE(editor->font().bold());  // the window's own font, which the bar must not take
        const QMenuBar *bar = editor->findChild<QMenuBar *>();
        EXPECT_FALSE(QFontInfo(bar->font()).bold()) << editor->objectName().toStdString();
        EXPECT_EQ(bar->font().family(), menuFont.family());
        EXPECT_EQ(bar->font().pointSizeF(), menuFont.pointSizeF());
    }
}

TEST(Windows, CaptionsAndClientSizes)
{
    test::ProgramHarness h;
    struct Case {
        ui::Form *form;
        const char *caption;
        int width;
        int height;
        bool minimize;
    };
    for (const Case &c : {Case{&h.mod->frmIntro.get(), "Padrune for Windows 95", 7335, 5760, true},
                          Case{&h.mod->frmThrottle.get(), "Padrune for Windows 95", 4395, 6015, true},
                          Case{&h.mod->frmWCS.get(), "Padrune for Windows 95", 7770, 5670, true},
                          Case{&h.mod->frmADV.get(), "Padrune for Windows 95", 9705, 2400, true},
                          Case{&h.mod->frmAbout.get(), "Padrune", 4260, 2595, false}}) {
        EXPECT_EQ(c.form->windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(c.form->client()->size(), ui::toPixels(c.width, c.height)) << c.form->objectName().toStdString();
        EXPECT_EQ(bool(c.form->windowFlags() & Qt::WindowMinimizeButtonHint), c.minimize);
        EXPECT_FALSE(c.form->windowFlags() & Qt::WindowMaximizeButtonHint);
        // Every control lies inside the client area.
        for (QWidget *child : c.form->client()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(c.form->client()->rect().contains(child->geometry())) << child->objectName().toStdString();
    }
}

}  // namespace
}  // namespace padrune
