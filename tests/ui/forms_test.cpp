// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/forms.h"

#include "support/program_harness.h"
#include "support/screen_reader.h"
#include "support/scripted_dialogs.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/form_slot.h"
#include "ui/twips.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace padrune::ui {
namespace {

using test::flushDeletes;

// A window that counts its loads and activations.
class ProbeForm : public Form {
public:
    ProbeForm(Forms &forms, std::vector<QString> &log, const QString &name = QStringLiteral("probe"))
        : Form(forms, name, QStringLiteral("Probe"), 4395, 6015), log_(log)
    {
        box = addTextBox(client(), QStringLiteral("txtBox"), {120, 120, 975, 315}, 5, {});
        // Each activation appends "<name> activate". The expected logs below count these entries
        // to tell how often and in what order windows were activated.
        connect(this, &Form::activated, this, [this] { log_.push_back(objectName() + QStringLiteral(" activate")); });
    }
    QLineEdit *box;

protected:
    // Runs once per created form, so a count of "<name> load" entries shows how many times the
    // slot built a fresh window.
    void onLoad() override { log_.push_back(objectName() + QStringLiteral(" load")); }

private:
    // This refers to the fixture's vector. TearDown unloads both slots and flushes deferred
    // deletes, so no ProbeForm outlives the vector it writes to.
    std::vector<QString> &log_;
};

class FormsTest : public ::testing::Test {
protected:
    test::ScriptedDialogs dialogs;
    test::RecordingHelp help;
    // Declared after dialogs and help, so both are constructed before Forms receives them.
    Forms forms{dialogs, help};
    std::vector<QString> log;
    int created = 0;
    // The factory logs "editor create" before constructing the form. Its constructor logs nothing,
    // so the create entry always comes before that form's load entry.
    FormSlot<ProbeForm> editor{[this] {
        ++created;
        log.push_back(QStringLiteral("editor create"));
        return new ProbeForm(forms, log, QStringLiteral("editor"));
    }};
    FormSlot<ProbeForm> modal{[this] { return new ProbeForm(forms, log, QStringLiteral("modal")); }};

    // Both slots are unloaded and pending deletes flushed here, while the fixture's members still
    // exist, so windows left open by a test are destroyed cleanly.
    void TearDown() override
    {
        editor.unload();
        modal.unload();
        flushDeletes();
    }
};

TEST_F(FormsTest, WindowIsCreatedOnFirstTouchWithItsLoadFirst)
{
    EXPECT_FALSE(editor.loaded());
    EXPECT_EQ(editor.ifLoaded(), nullptr);

    // Touching a control creates the window hidden and runs its load before the access.
    editor->box->setText(QStringLiteral("x"));
    // The log has exactly these two entries. So the first `->` built the window and ran its load
    // before setText reached the box.
    EXPECT_EQ(log, (std::vector<QString>{"editor create", "editor load"}));
    EXPECT_FALSE(editor->isVisible());

    editor->showModeless();
    editor->hideForm();
    editor->showModeless();
    // Hiding and showing again reuses the form: there was one creation, and the text typed before
    // the first show is still there.
    EXPECT_EQ(created, 1);
    EXPECT_EQ(editor->box->text(), QStringLiteral("x"));
}

TEST_F(FormsTest, CentresOnceAtCreationAndKeepsItsPlaceWhenShownAgain)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ProbeForm &frm = editor.get();
    const QSize size = frm.frameGeometry().size();
    // The frame size is centred on the screen. For a 1920 by 1080 screen and a 300 by 420 frame,
    // the position is (810, 330).
    EXPECT_EQ(frm.pos(), QPoint(screen.x() + (screen.width() - size.width()) / 2,
                                screen.y() + (screen.height() - size.height()) / 2));

    frm.showModeless();
    frm.move(10, 20);
    frm.hideForm();
    frm.showModeless();
    EXPECT_EQ(frm.pos(), QPoint(10, 20));

    // A window unloaded and created again is centred again.
    frm.unload();
    flushDeletes();
    // After unload and flushDeletes, `->` builds a new form. It is centred again rather than
    // taking the moved position.
    EXPECT_NE(editor->pos(), QPoint(10, 20));
}

// The outer box, frame included, is centred: the frame is known once the window is framed on
// screen (the offscreen platform frames its windows too, with a thin border).
TEST_F(FormsTest, CentresTheOuterBoxOnceTheFrameIsKnown)
{
    ProbeForm &frm = editor.get();
    frm.showModeless();
    QWindow *window = frm.windowHandle();
    // Frame margins stay null until the window manager frames the window. Only then does
    // frameGeometry give the true outer box to centre.
    ASSERT_TRUE(QTest::qWaitFor([window] { return !window->frameMargins().isNull(); }));
    const QRect screen = frm.screen()->geometry();
    // qWaitFor polls, because the move to the centred outer box can land only after the frame is
    // known.
    EXPECT_TRUE(QTest::qWaitFor([window, screen] {
        const QRect outer = window->frameGeometry();
        return outer.topLeft() == QPoint(screen.x() + (screen.width() - outer.width()) / 2,
                                         screen.y() + (screen.height() - outer.height()) / 2);
    })) << "outer box at "
        << window->frameGeometry().x() << "," << window->frameGeometry().y();

    // Centred once: shown again, it stays where the user put it.
    frm.move(30, 40);
    frm.hideForm();
    frm.showModeless();
    // Pending events are processed so that any deferred recentring would already have moved the
    // window before the position is compared.
    QApplication::processEvents();
    EXPECT_EQ(frm.pos(), QPoint(30, 40));
}

TEST_F(FormsTest, ClientAreaHasTheSizeInTwipsAndTheWindowCannotBeResized)
{
    ProbeForm &frm = editor.get();
    // This anchors the conversion: one inch of twips equals the screen's logical DPI. At 96 DPI
    // the client is 4395 by 6015 twips, or 293 by 401 pixels.
    EXPECT_EQ(toPixels(1440), qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch()));
    EXPECT_EQ(frm.client()->size(), toPixels(4395, 6015));
    // Equal minimum and maximum sizes make the window fixed-size.
    EXPECT_EQ(frm.minimumSize(), frm.maximumSize());
    EXPECT_EQ(frm.box->geometry(), toPixels(TwipsRect{120, 120, 975, 315}));
    EXPECT_EQ(frm.box->maxLength(), 5);
    EXPECT_TRUE(frm.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(frm.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(frm.palette().color(QPalette::Window), QColor(192, 192, 192));

    Form about(forms, QStringLiteral("about"), QStringLiteral("About"), 4260, 2595, FrameButtons::None);
    EXPECT_FALSE(about.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

TEST_F(FormsTest, ActivationAtEveryShowAndWhenAModalWindowOverItCloses)
{
    editor->showModeless();
    dialogs.messageBox(QStringLiteral("note"), MessageIcon::Exclamation);
    (void)dialogs.inputBox(QStringLiteral("name?"), QStringLiteral("title"));

    // The hook runs once the modal form is up. Hiding it there ends showModal, so "modal shown" is
    // logged before showModal returns.
    forms.setModalHook([this](Form &shown) {
        log.push_back(QStringLiteral("modal shown"));
        // While the modal window is up the editor takes no input.
        EXPECT_TRUE(QApplication::activeModalWidget() == &shown || shown.isModal());
        // The only form shown modally in this test comes from the modal slot, whose factory builds
        // a ProbeForm.
        static_cast<ProbeForm &>(shown).hideForm();
    });
    modal->showModal();
    log.push_back(QStringLiteral("modal returned"));

    editor->hideForm();
    editor->showModeless();

    // The editor activation between "modal shown" and "modal returned" shows the window below is
    // reactivated before showModal returns. It is activated again after its own hide and show.
    EXPECT_EQ(log,
              (std::vector<QString>{"editor create", "editor load", "editor activate", "modal load", "modal activate",
                                    "modal shown", "editor activate", "modal returned", "editor activate"}));
    EXPECT_EQ(forms.activeForm(), &editor.get());
}

TEST_F(FormsTest, HiddenByAnyMeansTheWindowIsActivatedAgainAtItsNextShow)
{
    editor->showModeless();
    editor->hide();  // not through the layer
    EXPECT_EQ(forms.activeForm(), nullptr);
    editor->showModeless();
    editor->setVisible(false);
    editor->showModeless();
    // There are three activations, one for each showModeless, whichever way the window was hidden
    // in between.
    EXPECT_EQ(std::count(log.begin(), log.end(), QStringLiteral("editor activate")), 3);
}

TEST_F(FormsTest, ModalWindowClosingInItsOwnLoopActivatesTheWindowBelowOnce)
{
    editor->showModeless();
    bool waited = false;
    forms.setModalHook([&waited](Form &shown) {
        // Closed from inside the modal loop, not before it starts.
        QTimer::singleShot(0, &shown, [&waited, &shown] {
            waited = QApplication::activeModalWidget() == &shown;
            shown.hideForm();
        });
    });
    log.clear();
    modal->showModal();
    EXPECT_TRUE(waited);
    EXPECT_EQ(log, (std::vector<QString>{"modal load", "modal activate", "editor activate"}));
}

TEST_F(FormsTest, AWindowShownAgainHasTheFocusWhereTheUserLeftIt)
{
    ProbeForm &frm = editor.get();
    auto *second = addTextBox(frm.client(), QStringLiteral("second"), {120, 600, 975, 315}, 5, {});
    // Tab order is box, then second. The test then checks that focus returns to `second`, not to
    // the first box in the order.
    Form::setFocusOrder({frm.box, second});
    frm.showModeless();
    QApplication::setActiveWindow(&frm);
    second->setFocus();
    frm.hideForm();
    frm.box->setFocus();  // the window system may move it while the window goes
    frm.showModeless();
    QApplication::setActiveWindow(&frm);
    EXPECT_EQ(QApplication::focusWidget(), second);
}

TEST_F(FormsTest, ModalWindowUnloadedByItsCloseBoxIsCreatedAgainNextTime)
{
    editor->showModeless();
    ProbeForm *first = nullptr;
    forms.setModalHook([&first](Form &shown) {
        first = static_cast<ProbeForm *>(&shown);
        EXPECT_TRUE(shown.close());  // the close box; the window agrees and goes
    });
    modal->showModal();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isUnloaded());
    EXPECT_FALSE(modal.loaded());
    flushDeletes();

    ProbeForm *second = nullptr;
    forms.setModalHook([&second](Form &shown) {
        second = static_cast<ProbeForm *>(&shown);
        // A direct unload also ends showModal. Two "modal load" entries show the second showModal
        // built a fresh form.
        shown.unload();
    });
    modal->showModal();
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), QStringLiteral("modal load")), 2);
}

TEST_F(FormsTest, CloseRequestsGoToTheHandlerAndAltF4IsOne)
{
    int requests = 0;
    editor->setCloseRequestHandler([&requests] { ++requests; });
    editor->showModeless();
    // With a handler set, close returns false and the window stays visible. The handler alone
    // decides whether to close.
    EXPECT_FALSE(editor->close());  // the handler decides; it kept the window
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(editor->isVisible());

    QApplication::setActiveWindow(&editor.get());
    // Alt+F4 reaches the same handler as close(), raising the count to 2.
    QTest::keyClick(&editor.get(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_EQ(requests, 2);
}

TEST_F(FormsTest, FocusOrderSkipsHiddenBoxes)
{
    ProbeForm &frm = editor.get();
    auto *second = addTextBox(frm.client(), QStringLiteral("second"), {120, 600, 975, 315}, 5, {});
    auto *third = addTextBox(frm.client(), QStringLiteral("third"), {120, 1000, 975, 315}, 5, {});
    Form::setFocusOrder({frm.box, second, third});
    frm.showModeless();
    QApplication::setActiveWindow(&frm);
    EXPECT_EQ(frm.focusWidget(), frm.box);

    // The hidden middle box is skipped, so Tab from box lands on third.
    second->hide();
    QTest::keyClick(frm.box, Qt::Key_Tab);
    EXPECT_EQ(frm.focusWidget(), third);
}

TEST_F(FormsTest, ScreenReadersAnnounceAWindowAsAWindowByItsCaption)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&editor.get());
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Window);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Probe"));
}

TEST_F(FormsTest, ControlsAreNamedForScreenReadersAfterTheCaptionsBesideThem)
{
    ProbeForm &frm = editor.get();
    QWidget *c = frm.client();

    // A caption of its own: read with single blanks, and reported as the box's label.
    QLabel *own = addLabel(c, QStringLiteral("lblOwn"), {120, 600, 975, 375}, QStringLiteral("Decrease  Throttle"), {});
    // The double blank in the caption is spoken as one. The label also becomes the box's buddy and
    // its single accessible Label relation.
    nameAfterCaption(frm.box, own);
    EXPECT_EQ(test::spokenName(frm.box), QStringLiteral("Decrease Throttle"));
    EXPECT_EQ(own->buddy(), frm.box);
    const auto labels = QAccessible::queryAccessibleInterface(frm.box)->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first().first->object(), own);

    // One caption serving a row: row and column together, and the row caption stays free of
    // any one box of its row.
    QLabel *row = addLabel(c, QStringLiteral("lblRow"), {120, 1200, 1455, 255}, QStringLiteral("WCS Button 1"), {});
    QLabel *column =
        addLabel(c, QStringLiteral("lblColumn"), {1800, 1600, 1335, 255}, QStringLiteral("Rocker  Up"), {});
    QLineEdit *cell = addTextBox(c, QStringLiteral("txtCell"), {1800, 1200, 1575, 315}, 30, {});
    // Row and column captions are joined with ", ". Neither label is buddied, because the row
    // caption serves several boxes.
    nameAfterCaption(cell, row, column);
    EXPECT_EQ(test::spokenName(cell), QStringLiteral("WCS Button 1, Rocker Up"));
    EXPECT_EQ(row->buddy(), nullptr);
    EXPECT_EQ(column->buddy(), nullptr);

    // A row whose caption changes is named again after the new caption.
    row->setText(QStringLiteral("FCS Top"));
    // The name is fixed when nameAfterCaption runs and does not follow the caption. So after the
    // row's text changes, the call is repeated to rename the cell.
    nameAfterCaption(cell, row, column);
    EXPECT_EQ(test::spokenName(cell), QStringLiteral("FCS Top, Rocker Up"));
}

}  // namespace
}  // namespace padrune::ui
