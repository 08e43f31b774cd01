// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "overview/overview_canvas.h"
#include "overview/overview_window.h"
#include "platform/user_settings.h"
#include "support/files.h"
#include "support/keyboard.h"
#include "support/program_harness.h"
#include "support/worked_example.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMenu>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace padrune {
namespace {

using overview::OverviewWindow;
using test::choose;
using test::ProgramHarness;

const overview::Choice &choiceOf(OverviewWindow &w, const KeyTarget &target)
{
    for (const overview::Choice &c : w.scene().choices) {
        if (c.target == target)
            return c;
    }
    static const overview::Choice none;
    ADD_FAILURE() << "no choice";
    return none;
}

// A click where the control stands on the drawing (the throttle: its base, by the rocker).
void clickOnDrawing(OverviewWindow &w, const KeyTarget &target)
{
    const overview::Choice &c = choiceOf(w, target);
    const QPointF onCard = std::holds_alternative<ThrottleControl>(target)
                               ? QPointF(c.drawing.boundingRect().center().x(), c.drawing.boundingRect().bottom() - 300)
                               : c.drawing.boundingRect().center();
    QTest::mouseClick(w.canvas(), Qt::LeftButton, {}, w.canvas()->cardToWidget().map(onCard).toPoint());
}

bool isUnsaved(OverviewWindow &w, ControlId control)
{
    return w.scene().unsaved[indexOf(control)];
}

QString described(OverviewWindow &w, const KeyTarget &target)
{
    return choiceOf(w, target).description;
}

// The overview opens from either editor's File menu (F2), one window, and follows every
// change of the store at once: typing shows as unsaved, a Save as saved, New and an open too.
TEST(Overview, OpensOnceFromEitherEditorAndFollowsTypingSaveNewAndOpenAtOnce)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuOverview"));
    OverviewWindow *w = h.mod->overview();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // The game and the program by name.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Demo \u2013 Overview \u2013 Padrune"));
    EXPECT_FALSE(w->isModal());
    // The rate of 100 the throttle editor proposes is no typing of the player's, and the empty
    // game has nothing for the check to find but that nothing is programmed.
    EXPECT_FALSE(w->scene().throttleUnsaved);
    ASSERT_EQ(w->scene().findings.size(), 1U);
    EXPECT_EQ(w->scene().findings.front().id, FindingId::NeverProgrammed);
    // A rate typed is the player's.
    QLineEdit *rate = h.mod->frmThrottle->txtRate;
    rate->setText(QStringLiteral("50"));
    Q_EMIT rate->textEdited(QStringLiteral("50"));
    EXPECT_TRUE(w->scene().throttleUnsaved);
    rate->setText(QStringLiteral("100"));
    Q_EMIT rate->textEdited(QStringLiteral("100"));

    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
    FrmWCS &f = h.mod->frmWCS.get();
    w->close();
    EXPECT_FALSE(w->isVisible());
    ASSERT_TRUE(choose(f, "mnuOverview"));
    EXPECT_EQ(h.mod->overview(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->scene().throttleUnsaved);  // the throttle editor is hidden: its boxes count no more
    EXPECT_EQ(w->scene().editing, KeyTarget(ControlId::WCS1));

    test::typeText(f.txtUp, QStringLiteral("a"));
    test::typeText(f.txtUpRemark, QStringLiteral("Gear"));
    EXPECT_TRUE(isUnsaved(*w, ControlId::WCS1));
    EXPECT_TRUE(described(*w, ControlId::WCS1).startsWith(QStringLiteral("Not saved yet. Up: remark Gear, code a.")))
        << described(*w, ControlId::WCS1).toStdString();

    f.cmdSave->click();  // both notices: Middle and Down take Up's code and remark
    EXPECT_FALSE(isUnsaved(*w, ControlId::WCS1));
    EXPECT_EQ(described(*w, ControlId::WCS1), QStringLiteral("Every position: remark Gear, code a."));

    // Chosen again, the control is loaded from the store: the typing is gone, and so is its mark.
    test::typeText(f.txtMid, QStringLiteral("x"));
    EXPECT_TRUE(isUnsaved(*w, ControlId::WCS1));
    ASSERT_TRUE(choose(f, "mnuButton1"));
    EXPECT_FALSE(isUnsaved(*w, ControlId::WCS1));

    h.dialogs.inputs.push_back(QStringLiteral("Next"));
    ASSERT_TRUE(choose(f, "mnuNew"));
    EXPECT_EQ(described(*w, ControlId::WCS1), QStringLiteral("Not programmed."));
    EXPECT_EQ(w->scene().editing, KeyTarget(ThrottleControl{}));

    QFile file(h.path(QStringLiteral("worked.adv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(test::workedExampleFile());
    file.close();
    h.dialogs.questions.push_back(true);
    h.mod->openGame(Editor::Throttle, file.fileName());
    EXPECT_EQ(described(*w, ControlId::HatUp), QStringLiteral("Every position: remark View up, code u."));
}

// A game recovered after New shows at once, the typing it kept shown as unsaved.
TEST(Overview, FollowsARecoveredGameAndItsUnsavedTyping)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Demo")));
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
    FrmWCS &f = h.mod->frmWCS.get();
    test::typeText(f.txtUp, QStringLiteral("a"));
    test::typeText(f.txtUpRemark, QStringLiteral("Gear"));
    f.cmdSave->click();
    ASSERT_TRUE(choose(f, "mnuButton2"));
    test::typeText(f.txtUp, QStringLiteral("b"));
    ASSERT_TRUE(choose(f, "mnuOverview"));
    OverviewWindow &w = *h.mod->overview();
    ASSERT_TRUE(isUnsaved(w, ControlId::WCS2));

    h.dialogs.inputs.push_back(QStringLiteral("Next"));
    ASSERT_TRUE(choose(f, "mnuNew"));
    ASSERT_EQ(described(w, ControlId::WCS1), QStringLiteral("Not programmed."));
    ASSERT_FALSE(isUnsaved(w, ControlId::WCS2));

    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuRecover1"));
    EXPECT_EQ(h.store().GameName, QStringLiteral("Demo"));
    EXPECT_EQ(described(w, ControlId::WCS1), QStringLiteral("Every position: remark Gear, code a."));
    EXPECT_TRUE(isUnsaved(w, ControlId::WCS2));
    EXPECT_EQ(w.scene().editing, KeyTarget(ControlId::WCS2));
}

struct ClickCase {
    const char *label;
    bool fromButtonEditor;  // else from the throttle editor
    KeyTarget target;
    bool onDrawing;       // else on its box
    const char *caption;  // the button editor's caption line afterwards; nullptr: the throttle editor shows
};

// A click on a control, on the drawing or its box, does what its menu entry does on the editor
// in view: the caption line as that entry has it, the windows hidden and shown as by it; the
// throttle's drawing as "WCS Throttle".
TEST(Overview, AClickOnAControlDoesWhatItsMenuEntryDoes)
{
    for (const ClickCase &c : {
             ClickCase{"hatUpDrawingFromThrottle", false, ControlId::HatUp, true, "FCS HAT Up - Demo"},
             ClickCase{"hatUpBoxFromButtons", true, ControlId::HatUp, false, "FCS HAT Up  - Demo"},
             ClickCase{"wcs2DrawingFromButtons", true, ControlId::WCS2, true, "WCS Button 2 - Demo"},
             ClickCase{"fcsTopBoxFromThrottle", false, ControlId::FCSTop, false, "FCS Top Button  - Demo"},
             ClickCase{"throttleFromButtons", true, ThrottleControl{}, true, nullptr},
             ClickCase{"throttleBoxFromThrottle", false, ThrottleControl{}, false, nullptr},
         }) {
        SCOPED_TRACE(c.label);
        ProgramHarness h;
        ASSERT_TRUE(h.startAndContinue());
        h.store().rocker(ControlId::HatUp) = test::workedExampleStore().rocker(ControlId::HatUp);
        ui::Form *editor = &h.mod->frmThrottle.get();
        if (c.fromButtonEditor) {
            ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton3"));
            editor = &h.mod->frmWCS.get();
        }
        ASSERT_TRUE(choose(*editor, "mnuOverview"));
        OverviewWindow &w = *h.mod->overview();
        if (c.onDrawing)
            clickOnDrawing(w, c.target);
        else
            QTest::mouseClick(w.canvas()->buttonOf(c.target), Qt::LeftButton);
        if (c.caption) {
            ASSERT_TRUE(h.mod->frmWCS.loaded());
            EXPECT_TRUE(h.mod->frmWCS->isVisible());
            EXPECT_FALSE(h.mod->frmThrottle->isVisible());
            EXPECT_EQ(h.mod->frmWCS->lblCaption->text(), QString::fromLatin1(c.caption));
            EXPECT_EQ(h.store().CurrentControl, controlInfo(std::get<ControlId>(c.target)).key.toString());
            if (c.target == KeyTarget(ControlId::HatUp)) {
                EXPECT_EQ(h.mod->frmWCS->txtUpRemark->text(), QStringLiteral("View up"));
            }
        } else {
            EXPECT_TRUE(h.mod->frmThrottle->isVisible());
            EXPECT_FALSE(h.mod->frmWCS.loaded() && h.mod->frmWCS->isVisible());
            EXPECT_EQ(h.store().CurrentControl, QStringLiteral("Throttle"));
        }
        // The overview stays open beside the editor.
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.scene().editing, c.target);
    }
}

// Findings are marked on their controls and listed; choosing one chooses its control.
TEST(Overview, FindingsAreMarkedListedAndChooseTheirControl)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    h.mod->session.replace(QStringLiteral("Worked example"), test::workedExampleStore(), QByteArray());
    h.mod->session.change(QStringLiteral("Same code"), [](ProgrammingStore &s) {
        s.rocker(ControlId::FCSBottom) = s.rocker(ControlId::HatUp);  // the same code twice
    });
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuOverview"));
    OverviewWindow &w = *h.mod->overview();
    EXPECT_EQ(choiceOf(w, ControlId::HatUp).worst, FindingKind::Warning);
    EXPECT_EQ(choiceOf(w, ControlId::FCSBottom).worst, FindingKind::Warning);
    EXPECT_EQ(choiceOf(w, ControlId::WCS1).worst, std::nullopt);
    EXPECT_TRUE(described(w, ControlId::FCSBottom).contains(QStringLiteral("Warning: FCS Bottom and FCS Hat Up send \"u\"")));

    QListWidget *list = w.findingList();
    ASSERT_EQ(list->count(), int(w.scene().findings.size()));
    int row = -1;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().startsWith(QStringLiteral("FCS Bottom and FCS Hat Up send")))
            row = i;
    }
    ASSERT_GE(row, 0);
    EXPECT_TRUE(list->item(row)->text().endsWith(QStringLiteral("[same-code]")));
    QApplication::setActiveWindow(&w);
    list->setFocus();
    list->setCurrentRow(row);
    // A change that lists another finding before it: the list stays on the same finding, so
    // Return still chooses its control.
    h.mod->session.change(QStringLiteral("Another warning first"), [](ProgrammingStore &s) {
        s.rocker(ControlId::WCS2) = {{}, {}, {}, {}, QStringLiteral("Orphan"), {}};
    });
    ASSERT_EQ(list->count(), int(w.scene().findings.size()));
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_TRUE(list->currentItem()->text().startsWith(QStringLiteral("FCS Bottom and FCS Hat Up send")))
        << list->currentItem()->text().toStdString();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(h.mod->frmWCS->isVisible());
    EXPECT_EQ(h.mod->frmWCS->lblCaption->text(), QStringLiteral("FCS Bottom Button  - Demo"));
}

// File, Compare With shows another file beside the game, read only, what differs marked;
// choosing a control still chooses it; Escape ends the comparison.
TEST(Overview, CompareWithShowsAnotherFileBesideUntilEscape)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    // The game from its file, as the user opens it: the throttle editor shows its values.
    QFile game(h.path(QStringLiteral("worked.adv")));
    ASSERT_TRUE(game.open(QIODevice::WriteOnly));
    game.write(test::workedExampleFile());
    game.close();
    h.mod->openGame(Editor::Throttle, game.fileName());
    ASSERT_EQ(h.store().rocker(ControlId::WCS1).MidRemark, QStringLiteral("Flaps"));
    QByteArray other = test::workedExampleFile();
    other.replace("Flaps", "Slats");
    QFile file(h.path(QStringLiteral("other.adv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(other);
    file.close();

    h.dialogs.files.push_back(file.fileName());
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuCompareWith"));
    ASSERT_FALSE(h.dialogs.shown.empty());
    EXPECT_EQ(h.dialogs.shown.back().kind, test::ShownBox::Kind::OpenFile);
    EXPECT_EQ(h.dialogs.shown.back().title, QStringLiteral("Compare With"));
    OverviewWindow *w = h.mod->overview();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->comparing());
    EXPECT_TRUE(w->isVisible());
    // Middle of WCS Button 1 differs, and only it: its two cells, this game's and the file's.
    std::vector<std::pair<QString, QString>> differing;
    for (const overview::OverviewScene::Cell &cell : w->scene().cells) {
        if (cell.differs)
            differing.emplace_back(cell.remark, cell.code);
    }
    EXPECT_EQ(differing, (std::vector<std::pair<QString, QString>>{{"Flaps", "b"}, {"Slats", "b"}}));
    EXPECT_TRUE(described(*w, ControlId::WCS1).contains(QStringLiteral("other.adv: Up: remark Gear")));
    // The store is the game's, not the file's.
    EXPECT_EQ(h.store().rocker(ControlId::WCS1).MidRemark, QStringLiteral("Flaps"));

    QTest::mouseClick(w->canvas()->buttonOf(ControlId::WCS1), Qt::LeftButton);
    EXPECT_EQ(h.mod->frmWCS->lblCaption->text(), QStringLiteral("WCS Button 1  - Demo"));
    EXPECT_TRUE(w->comparing());

    QApplication::setActiveWindow(w);
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->comparing());
    EXPECT_TRUE(w->scene().cells.empty());
    EXPECT_TRUE(w->isVisible());
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());

    // A file that cannot be read is refused as Open refuses it, and nothing is compared.
    h.dialogs.files.push_back(h.path(QStringLiteral("missing.adv")));
    ASSERT_TRUE(choose(h.mod->frmWCS.get(), "mnuCompareWith"));
    EXPECT_EQ(h.dialogs.shown.back().icon, ui::MessageIcon::Critical);
    EXPECT_FALSE(w->comparing());
}

// The window opens where the user left it: its size and place are kept in the user's settings
// (here a file of the test's own), and F1 opens its page of the manual.
TEST(Overview, KeepsItsPlaceInTheSettingsAndF1OpensItsPage)
{
    QTemporaryDir folder;
    const QString settingsFile = folder.filePath(QStringLiteral("padrune.conf"));
    QRect left;
    {
        platform::UserSettings settings(settingsFile);
        ProgramHarness h(settings);
        ASSERT_TRUE(h.startAndContinue());
        h.mod->showOverview();
        OverviewWindow &w = *h.mod->overview();
        w.setGeometry(40, 50, 700, 500);
        QApplication::setActiveWindow(&w);
        QTest::keyClick(&w, Qt::Key_F1);
        ASSERT_FALSE(h.help.requests.empty());
        EXPECT_EQ(h.help.requests.back().topic, QStringLiteral("the-overview"));
        left = w.geometry();
        w.close();
    }
    platform::UserSettings settings(settingsFile);
    EXPECT_FALSE(settings.value(QStringLiteral("overview/geometry")).toByteArray().isEmpty());
    ProgramHarness h(settings);
    ASSERT_TRUE(h.startAndContinue());
    h.mod->showOverview();
    EXPECT_EQ(h.mod->overview()->geometry().size(), left.size());
    EXPECT_EQ(h.mod->overview()->geometry().topLeft(), left.topLeft());
}

// A finding the player says is intended is ignored for that game: its context menu's "Ignore for
// This Game" lists it apart and marks it nowhere, the settings keep it by the game's file (the
// next run of the same file still ignores it; the file itself stays as it was), and "Stop
// Ignoring" brings it back.
TEST(Overview, AFindingIgnoredForTheGameStaysIgnoredForItsFileUntilTakenBack)
{
    QTemporaryDir folder;
    const QString settingsFile = folder.filePath(QStringLiteral("padrune.conf"));
    const QString game = folder.filePath(QStringLiteral("same.adv"));
    QByteArray bytes = test::workedExampleFile();
    bytes.replace("BTN 1  /U  a", "BTN 1  /U  u");  // WCS Button 1 sends what FCS Hat Up sends
    test::writeRaw(game, bytes);
    const auto sameCode = [](const std::vector<Finding> &findings) {
        return std::count_if(findings.begin(), findings.end(),
                             [](const Finding &f) { return f.id == FindingId::SameCode; });
    };
    // Chooses the one entry of the findings list's context menu on the row.
    const auto fromMenu = [](OverviewWindow &w, int row, const QString &entry) {
        QString offered;
        // The menu runs its own loop: it is chosen from once it shows.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&offered, &poll] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu || menu->actions().isEmpty())
                return;
            poll.stop();
            offered = menu->actions().front()->text();
            menu->actions().front()->trigger();
            menu->close();
        });
        poll.start(10);
        w.offerIgnoring(w.findingList()->visualItemRect(w.findingList()->item(row)).center());
        return offered == entry;
    };
    {
        platform::UserSettings settings(settingsFile);
        ProgramHarness h(settings);
        ASSERT_TRUE(h.startAndContinue());
        ASSERT_TRUE(h.mod->openFile(game));
        h.mod->showOverview();
        OverviewWindow &w = *h.mod->overview();
        ASSERT_EQ(sameCode(w.scene().findings), 1);
        int row = -1;
        for (int i = 0; i < w.findingList()->count(); ++i) {
            if (w.findingList()->item(i)->text().endsWith(QStringLiteral("[same-code]")))
                row = i;
        }
        ASSERT_GE(row, 0);
        ASSERT_TRUE(fromMenu(w, row, QStringLiteral("&Ignore for This Game")));
        EXPECT_EQ(sameCode(w.scene().findings), 0);
        EXPECT_EQ(sameCode(w.scene().ignored), 1);
        EXPECT_EQ(choiceOf(w, ControlId::WCS1).worst, std::nullopt);
        const int last = w.findingList()->count() - 1;
        EXPECT_TRUE(w.findingList()->item(last)->text().startsWith(QStringLiteral("Ignored: ")));
    }
    EXPECT_EQ(test::readAll(game), bytes);
    platform::UserSettings settings(settingsFile);
    ProgramHarness h(settings);
    ASSERT_TRUE(h.startAndContinue());
    ASSERT_TRUE(h.mod->openFile(game));
    h.mod->showOverview();
    OverviewWindow &w = *h.mod->overview();
    EXPECT_EQ(sameCode(w.scene().findings), 0);
    ASSERT_EQ(sameCode(w.scene().ignored), 1);
    ASSERT_TRUE(fromMenu(w, w.findingList()->count() - 1, QStringLiteral("&Stop Ignoring")));
    EXPECT_EQ(sameCode(w.scene().findings), 1);
    EXPECT_TRUE(w.scene().ignored.empty());
}

}  // namespace
}  // namespace padrune
