// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/code_page.h"
#include "support/keyboard.h"
#include "support/program_harness.h"
#include "support/real_boxes.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace padrune {
namespace {

using test::ProgramHarness;

// The exact texts the Save is expected to show; the rate message keeps its "\r\n", so a box text
// compared against it must carry that break too.
const QString kRateMessage = QStringLiteral("You must enter codes for Game Rate, \r\nThrottle Steps and AB Steps!");
const QString kCodesMessage = QStringLiteral("You must enter codes for all Throttle 1 settings!");
const QString kSequenceMessage = QStringLiteral("You must enter codes for the Throttle Character Sequence!");
const QString kType0Message = QStringLiteral("You must enter codes for Game Rate!");

using Texts = std::map<QString, QString>;  // box name -> text

// One parameterised Save: which game-type button is clicked, what the boxes hold, which messages
// come and in what order, where the focus ends and which store fields change.
struct SaveCase {
    const char *label;
    const char *option;  // the game-type button chosen first, or nullptr
    Texts boxes;         // boxes not named are empty
    QStringList messages;
    const char *focus;  // where the focus ends; nullptr: where it was (txtRate)
    Texts stored;       // store fields that change; all others keep their seeded values
    friend void PrintTo(const SaveCase &c, std::ostream *os) { *os << c.label; }
};

// Values stored before the Save, so that "not stored" shows as "kept".
const Texts kSeed{{"GameRate", "old"},    {"ThrottleSteps", "old"},   {"ABSteps", "old"}, {"IncThrottle", "old"},
                  {"DecThrottle", "old"}, {"IncAB", "old"},           {"DecAB", "old"},   {"ABEntry", "old"},
                  {"ABExit", "old"},      {"ThrottleSequence", "old"}};

// Looks a store field up by name so that seeding and checking can walk kSeed; map::at throws on a
// name not listed, which fails the test instead of touching another field.
QString *field(ProgrammingStore &s, const QString &name)
{
    const std::map<QString, QString *> fields{{"GameRate", &s.GameRate},
                                              {"ThrottleSteps", &s.ThrottleSteps},
                                              {"ABSteps", &s.ABSteps},
                                              {"IncThrottle", &s.IncThrottle},
                                              {"DecThrottle", &s.DecThrottle},
                                              {"IncAB", &s.IncAB},
                                              {"DecAB", &s.DecAB},
                                              {"ABEntry", &s.ABEntry},
                                              {"ABExit", &s.ABExit},
                                              {"ThrottleSequence", &s.ThrottleSequence}};
    return fields.at(name);
}

// A non-empty text for each of the ten boxes, so each case starts from a full form and then drops
// or overrides single boxes.
const Texts kAllNine{{"txtRate", "120"},      {"txtThrottleSteps", "8"},
                     {"txtABSteps", "2"},     {"txtIncThrottle", "+"},
                     {"txtDecThrottle", "-"}, {"txtIncAB", "a"},
                     {"txtDecAB", "b"},       {"txtABEntry", "c"},
                     {"txtABExit", "d"},      {"txtThrottleSequence", "xyz"}};

// Takes the texts by value, so the shared constant stays whole; a name that is not present is
// simply not erased.
Texts without(Texts texts, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        texts.erase(QString::fromLatin1(name));
    return texts;
}

// What one group writes when all its boxes are filled; the cases expect a group to be stored whole
// or not at all.
const Texts kRateStored{{"GameRate", "120"}, {"ThrottleSteps", "8"}, {"ABSteps", "2"}};
const Texts kCodesStored{{"IncThrottle", "+"}, {"DecThrottle", "-"}, {"IncAB", "a"},
                         {"DecAB", "b"},       {"ABEntry", "c"},     {"ABExit", "d"}};

// The base texts with the overrides taking precedence.
Texts with(Texts base, const Texts &overrides)
{
    // An override replaces or adds a key; with(kSeed, {{"GameRate", "120"}}) gives "120" for
    // GameRate and "old" for the other nine.
    for (const auto &[name, value] : overrides)
        base[name] = value;
    return base;
}

class ThrottleSave : public ::testing::TestWithParam<SaveCase> {};

TEST_P(ThrottleSave, StoresEachGroupWholeOrNotAtAll)
{
    const SaveCase &c = GetParam();
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    FrmThrottle &f = h.mod->frmThrottle.get();
    // Makes the editor the active window before any focus is set, so the focus the Save leaves is
    // the editor's own.
    QApplication::setActiveWindow(&f);
    if (c.option)
        f.findChild<QRadioButton *>(QString::fromLatin1(c.option))->click();
    // Every box not named in the case is cleared, so leftovers from the fresh editor cannot
    // satisfy a check.
    for (QLineEdit *box : f.client()->findChildren<QLineEdit *>())
        box->setText(c.boxes.count(box->objectName()) ? c.boxes.at(box->objectName()) : QString());
    // Seeded after the button click and the box filling, so the seed is what the store holds when
    // Save is pressed.
    for (const auto &[name, value] : kSeed)
        *field(h.store(), name) = value;
    f.txtRate->setFocus();
    // Kept to show that a Save, failed or not, leaves the game type as the button set it.
    const GameType typeBefore = h.store().GameType;

    f.cmdSave->click();

    QStringList messages = h.dialogs.messageTexts();
    // Each message shown must carry the Critical icon; the list is then compared in order, which
    // fixes the rate message before the codes or sequence message.
    for (const test::ShownBox &box : h.dialogs.shown) {
        if (box.kind == test::ShownBox::Kind::Message) {
            EXPECT_EQ(box.icon, ui::MessageIcon::Critical);
        }
    }
    EXPECT_EQ(messages, c.messages);
    // A case without a focus expects it still in txtRate, where it was put before the click.
    EXPECT_EQ(f.focusWidget()->objectName(), QString::fromLatin1(c.focus ? c.focus : "txtRate"));
    const Texts expected = with(kSeed, c.stored);
    // All ten fields are checked, not only those in c.stored, so any stray write shows as a value
    // other than "old".
    for (const auto &[name, value] : kSeed)
        EXPECT_EQ(*field(h.store(), name), expected.at(name)) << name.toStdString();
    EXPECT_EQ(h.store().GameType, typeBefore);
}

// A blank counts as filled and texts are stored as typed, with no trimming or number check; a
// failed rate group leaves the focus in txtThrottleSteps, and with two failures the focus ends in
// the box the later message concerns.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThrottleSave,
    ::testing::Values(
        SaveCase{"type0Rate", "optType0", kAllNine, {}, nullptr, {{"GameRate", "120"}}},
        SaveCase{"type0RateOfOneBlank", "optType0", {{"txtRate", " "}}, {}, nullptr, {{"GameRate", " "}}},
        SaveCase{"type0EmptyRate", "optType0", {}, {kType0Message}, nullptr, {}},
        SaveCase{"type1All", "optType1", kAllNine, {}, nullptr, with(kRateStored, kCodesStored)},
        SaveCase{"type1LettersAndBlanksAsTyped",
                 "optType1",
                 with(kAllNine, {{"txtRate", "abc"}, {"txtThrottleSteps", " "}, {"txtABSteps", " 1 "}}),
                 {},
                 nullptr,
                 with(kCodesStored, {{"GameRate", "abc"}, {"ThrottleSteps", " "}, {"ABSteps", " 1 "}})},
        SaveCase{"type1EmptyABSteps",
                 "optType1",
                 without(kAllNine, {"txtABSteps"}),
                 {kRateMessage},
                 "txtThrottleSteps",
                 kCodesStored},
        SaveCase{"type1OneCodeEmpty",
                 "optType1",
                 without(kAllNine, {"txtDecAB"}),
                 {kCodesMessage},
                 "txtIncThrottle",
                 kRateStored},
        SaveCase{"type1AllEmpty", "optType1", {{"txtRate", ""}}, {kRateMessage, kCodesMessage}, "txtIncThrottle", {}},
        // Before any type is chosen the type 1 rules hold, and the sequence box is ignored.
        SaveCase{"noTypeChosenIsType1", nullptr, kAllNine, {}, nullptr, with(kRateStored, kCodesStored)},
        SaveCase{"type2All", "optType2", kAllNine, {}, nullptr, with(kRateStored, {{"ThrottleSequence", "xyz"}})},
        SaveCase{"type2EmptySequence",
                 "optType2",
                 without(kAllNine, {"txtThrottleSequence"}),
                 {kSequenceMessage},
                 "txtThrottleSequence",
                 kRateStored},
        SaveCase{"type2EmptyRate",
                 "optType2",
                 without(kAllNine, {"txtRate"}),
                 {kRateMessage},
                 "txtThrottleSteps",
                 {{"ThrottleSequence", "xyz"}}},
        SaveCase{"type2BothFail",
                 "optType2",
                 {{"txtIncThrottle", "+"}},
                 {kRateMessage, kSequenceMessage},
                 "txtThrottleSequence",
                 {}}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(ThrottleSave, UnknownGameTypeDoesNothing)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    // With no game type, the Save shows nothing and the whole store must compare equal to the copy
    // taken before it.
    h.store().GameType = GameType::Unset;
    const ProgrammingStore before = h.store();
    h.mod->frmThrottle->cmdSave->click();
    EXPECT_TRUE(h.dialogs.messageTexts().isEmpty());
    EXPECT_EQ(h.store(), before);
}

// The real boxes stand over the editor, the second of two too, and afterwards the keyboard is
// in the box the last message names, or where it was (type 0's rate message names none).
TEST(ThrottleSave, RealMessagesStandOverTheEditorAndTheKeyboardEndsWhereTheLastOneSays)
{
    // Pointers to members let one loop pick the button and the expected focus box from each new
    // harness's own editor.
    struct Case {
        QRadioButton *FrmThrottle::*option;
        std::size_t messages;
        QLineEdit *FrmThrottle::*focusAfter;
    };
    // txtRate is cleared in each run, so the rate check always fails; with the other boxes as a
    // fresh editor has them, types 1 and 2 give two messages and type 0 one.
    for (const Case &c : {Case{&FrmThrottle::optType1, 2, &FrmThrottle::txtIncThrottle},
                          Case{&FrmThrottle::optType2, 2, &FrmThrottle::txtThrottleSequence},
                          Case{&FrmThrottle::optType0, 1, &FrmThrottle::txtRate}}) {
        ProgramHarness h;
        ASSERT_TRUE(h.startAndContinue());
        FrmThrottle &f = h.mod->frmThrottle.get();
        QApplication::setActiveWindow(&f);
        QTest::mouseClick(f.*c.option, Qt::LeftButton);
        f.txtRate->clear();
        f.txtRate->setFocus();
        test::RealBoxes boxes(h);

        ASSERT_TRUE(test::pressAccessKey(&f, f.cmdSave, 's'));

        ASSERT_EQ(boxes.seen.size(), c.messages);
        for (const test::RealBoxes::Seen &box : boxes.seen) {
            EXPECT_EQ(box.parent, &f) << box.text.toStdString();
            EXPECT_EQ(box.transientParent, f.windowHandle()) << box.text.toStdString();
        }
        QLineEdit *expected = f.*c.focusAfter;
        // Polled with a timeout rather than read at once, since the focus may settle only after
        // further events are processed.
        EXPECT_TRUE(QTest::qWaitFor([expected] { return QApplication::focusWidget() == expected; }))
            << expected->objectName().toStdString();
        ASSERT_EQ(QGuiApplication::focusWindow(), f.windowHandle());
        // A key sent to the focus window must land in the expected box, which proves the keyboard
        // really arrives there and not only that focusWidget reports it.
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Z);
        EXPECT_EQ(expected->text(), QStringLiteral("z"));
    }
}

TEST(ThrottleSave, KeyboardOnlyFromTypingToTheGameLineOfTheFile)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Demo")));
    FrmThrottle &f = h.mod->frmThrottle.get();
    QApplication::setActiveWindow(&f);
    auto type = [](const QString &keys) { QTest::keyClicks(QApplication::focusWidget(), keys); };
    auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    };
    // Any modal form is unloaded as soon as it shows, so that Create does not wait on a viewer.
    h.forms.setModalHook([](ui::Form &viewer) { viewer.unload(); });

    // Space chooses the focused game-type button; the arrow keys then move the choice.
    f.optType0->setFocus();
    // Space selects the focused type 0 button, and two Down presses move the choice through type 1
    // to type 2; the store follows each choice.
    key(Qt::Key_Space);
    EXPECT_EQ(h.store().GameType, GameType::Type0);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    ASSERT_TRUE(f.optType2->isChecked());
    EXPECT_EQ(h.store().GameType, GameType::Type2);

    f.txtRate->setFocus();
    f.txtRate->selectAll();
    type(QStringLiteral("1250"));  // the fourth digit does not go in
    key(Qt::Key_Tab);
    type(QStringLiteral("8"));
    key(Qt::Key_Tab);
    type(QStringLiteral("2"));
    key(Qt::Key_Tab);
    // For type 2 the Tab order runs rate, throttle steps, AB steps, then the sequence box.
    EXPECT_EQ(QApplication::focusWidget(), f.txtThrottleSequence);
    // The access key clicks the button at once, before the next key is read.
    auto save = [&f] {
        // Counts clicked signals, so Alt+S must cause exactly one click per call.
        QSignalSpy clicked(f.cmdSave, &QPushButton::clicked);
        QTest::keyClick(&f, Qt::Key_S, Qt::AltModifier);
        EXPECT_EQ(clicked.count(), 1);
    };
    // The rate group is filled, so only the sequence message comes and the focus stays in the
    // sequence box.
    save();  // with an empty sequence
    EXPECT_EQ(h.dialogs.messageTexts(), QStringList{kSequenceMessage});
    EXPECT_EQ(QApplication::focusWidget(), f.txtThrottleSequence);

    type(QStringLiteral("ABC"));
    save();
    // Create writes REGISTER.ADV into the current directory, which is then read back.
    h.mod->frmThrottle->findChild<QAction *>(QStringLiteral("mnuCreate"))->trigger();

    QFile file(QStringLiteral("REGISTER.ADV"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Decoded from the file's code page and split on CRLF; value(6) gives an empty string if the
    // file is shorter, so a short file fails the comparison instead of crashing, and the expected
    // line holds type 2, rate 125, steps 8 and 2, and the sequence ABC.
    const QStringList lines = adv::decode(file.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.value(6), QStringLiteral("Game 2 125 THR 8 2 ABC"));
}

}  // namespace
}  // namespace padrune
