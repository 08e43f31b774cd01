// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frm_throttle.h"

#include "format/code_page.h"
#include "format/line_shapes.h"
#include "store/programming_store.h"
#include "throttle/layouts.h"
#include "throttle/throttle_save.h"
#include "ui/char_filter_validator.h"
#include "ui/common_dialog.h"
#include "ui/controls.h"
#include "ui/forms.h"
#include "ui/line_control.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace padrune {

namespace {

// Which box shows which throttle value: the one map from the boxes to the store, in the order
// of kThrottleFields.
struct BoxField {
    QLineEdit *FrmThrottle::*box;
    QString ProgrammingStore::*field;
};

// The array's size is tied to kThrottleFields, so a row left out stays a null member pointer. It
// cannot equal a field of kThrottleFields, and the static_assert below then fails.
constexpr std::array<BoxField, kThrottleFields.size()> kBoxFields{{
    {&FrmThrottle::txtRate, &ProgrammingStore::GameRate},
    {&FrmThrottle::txtThrottleSteps, &ProgrammingStore::ThrottleSteps},
    {&FrmThrottle::txtABSteps, &ProgrammingStore::ABSteps},
    {&FrmThrottle::txtIncThrottle, &ProgrammingStore::IncThrottle},
    {&FrmThrottle::txtDecThrottle, &ProgrammingStore::DecThrottle},
    {&FrmThrottle::txtIncAB, &ProgrammingStore::IncAB},
    {&FrmThrottle::txtDecAB, &ProgrammingStore::DecAB},
    {&FrmThrottle::txtABEntry, &ProgrammingStore::ABEntry},
    {&FrmThrottle::txtABExit, &ProgrammingStore::ABExit},
    {&FrmThrottle::txtThrottleSequence, &ProgrammingStore::ThrottleSequence},
}};

// Compares the table with kThrottleFields entry by entry. boxTexts and showBoxTexts index
// ValueTexts by the table's position, while callers read that array by kThrottleFields' position,
// so both orders must match.
constexpr bool inFieldOrder()
{
    for (std::size_t i = 0; i < kBoxFields.size(); ++i) {
        if (kBoxFields[i].field != kThrottleFields[i])
            return false;
    }
    return true;
}
// Swapping two rows, say IncAB before DecThrottle, stops the build rather than filling the wrong
// boxes.
static_assert(inFieldOrder());

}  // namespace

namespace {

// Each box holds what the file can carry of its value.
using adv::shapes::maxLengthOf;
using ui::kArial;
using ui::kArialBold;
using ui::kSansSerif;

// Captions below or above the code boxes are centred across the box's width and hang from the top,
// so a caption wrapped onto two lines grows downwards.
constexpr Qt::Alignment kCentred = Qt::AlignHCenter | Qt::AlignTop;

}  // namespace

// Builds every control at fixed rectangles, in the same units as the window size handed to Form.
// It then sets validators, accessible names, focus order and handlers; the handlers are connected
// last, after everything they touch exists.
FrmThrottle::FrmThrottle(ui::Forms &forms, const ProgrammingStore &store, StoreChange change)
    : ui::Form(forms, QStringLiteral("frmThrottle"), QStringLiteral("Padrune for Windows 95"), 4395, 6015),
      store_(store),
      change_(std::move(change))
{
    // Every control hangs on the client area, not on the form itself.
    QWidget *c = client();
    setFont(ui::makeFont(ui::kSansSerifBold));

    // The buttons lie on the window in front of the frame, not inside it as children.
    frmGameType = ui::addFrame(c, QStringLiteral("frmGameType"), {120, 120, 1695, 1575},
                               QStringLiteral("Select Game Type"), kArialBold);
    // Each option is made as a sibling of the frame, placed inside its rectangle; see the raise
    // below.
    optType0 =
        ui::addOptionButton(c, QStringLiteral("optType0"), {360, 360, 1215, 495}, QStringLiteral("Type 0"), kArial);
    optType1 =
        ui::addOptionButton(c, QStringLiteral("optType1"), {360, 720, 1215, 495}, QStringLiteral("Type 1"), kArial);
    optType2 =
        ui::addOptionButton(c, QStringLiteral("optType2"), {360, 1080, 1215, 495}, QStringLiteral("Type 2"), kArial);

    // Top band: caption at x 2040 and right-aligned box at x 3600, one row every 600 (240, 840,
    // 1440).
    lblRate = ui::addLabel(c, QStringLiteral("lblRate"), {2040, 240, 1335, 255}, QStringLiteral("Game Rate"), kArial);
    // maxLengthOf caps each box at what the file format holds for its field, so typed text is
    // never longer than the store can write.
    txtRate = ui::addTextBox(c, QStringLiteral("txtRate"), {3600, 240, 615, 315},
                             maxLengthOf(&ProgrammingStore::GameRate), kArialBold, Qt::AlignRight);
    lblThrottleSteps = ui::addLabel(c, QStringLiteral("lblThrottleSteps"), {2040, 840, 1335, 255},
                                    QStringLiteral("No. Throttle Steps"), kArial);
    txtThrottleSteps = ui::addTextBox(c, QStringLiteral("txtThrottleSteps"), {3600, 840, 615, 315},
                                      maxLengthOf(&ProgrammingStore::ThrottleSteps), kArialBold, Qt::AlignRight);
    lblABSteps =
        ui::addLabel(c, QStringLiteral("lblABSteps"), {2040, 1440, 1335, 255}, QStringLiteral("No. AB Steps"), kArial);
    txtABSteps = ui::addTextBox(c, QStringLiteral("txtABSteps"), {3600, 1440, 615, 315},
                                maxLengthOf(&ProgrammingStore::ABSteps), kArialBold, Qt::AlignRight);
    // Rule across the window below the step counts; the line controls take two end points, not a
    // rectangle.
    Line2 = new ui::LineControl(c, QStringLiteral("Line2"), 120, 1920, 4200, 1920);

    lblGame1 =
        ui::addLabel(c, QStringLiteral("lblGame1"), {240, 2040, 1215, 255}, QStringLiteral("Game Type 1"), kArialBold);
    txtIncThrottle = ui::addTextBox(c, QStringLiteral("txtIncThrottle"), {360, 2520, 975, 315},
                                    maxLengthOf(&ProgrammingStore::IncThrottle), kArialBold);
    txtIncAB = ui::addTextBox(c, QStringLiteral("txtIncAB"), {1800, 2520, 975, 315},
                              maxLengthOf(&ProgrammingStore::IncAB), kArialBold);
    txtABEntry = ui::addTextBox(c, QStringLiteral("txtABEntry"), {3240, 2520, 975, 315},
                                maxLengthOf(&ProgrammingStore::ABEntry), kArialBold);
    lblIncThrottle = ui::addLabel(c, QStringLiteral("lblIncThrottle"), {240, 2880, 1095, 375},
                                  QStringLiteral("Increase Throttle"), kSansSerif, kCentred);
    lblIncAB = ui::addLabel(c, QStringLiteral("lblIncAB"), {1800, 2880, 975, 255}, QStringLiteral("Increase AB"),
                            kSansSerif, kCentred);
    lblABEntry = ui::addLabel(c, QStringLiteral("lblABEntry"), {3240, 2880, 975, 255}, QStringLiteral("AB Entry"),
                              kSansSerif, kCentred);
    txtDecThrottle = ui::addTextBox(c, QStringLiteral("txtDecThrottle"), {360, 3360, 975, 315},
                                    maxLengthOf(&ProgrammingStore::DecThrottle), kArialBold);
    txtDecAB = ui::addTextBox(c, QStringLiteral("txtDecAB"), {1800, 3360, 975, 315},
                              maxLengthOf(&ProgrammingStore::DecAB), kArialBold);
    txtABExit = ui::addTextBox(c, QStringLiteral("txtABExit"), {3240, 3360, 975, 315},
                               maxLengthOf(&ProgrammingStore::ABExit), kArialBold);
    lblDecThrottle = ui::addLabel(c, QStringLiteral("lblDecThrottle"), {360, 3720, 975, 375},
                                  QStringLiteral("Decrease  Throttle"), kSansSerif, kCentred);
    lblDecAB = ui::addLabel(c, QStringLiteral("lblDecAB"), {1800, 3720, 975, 255}, QStringLiteral("Decrease AB"),
                            kSansSerif, kCentred);
    lblABExit = ui::addLabel(c, QStringLiteral("lblABExit"), {3240, 3720, 975, 255}, QStringLiteral("AB Exit"),
                             kSansSerif, kCentred);
    Line3 = new ui::LineControl(c, QStringLiteral("Line3"), 4200, 4200, 120, 4200);

    lblGame2Sequence = ui::addLabel(c, QStringLiteral("lblGame2Sequence"), {1800, 4320, 1815, 495},
                                    QStringLiteral("Throttle Character Sequence"), kSansSerif, kCentred);
    // The longer captions are given taller rectangles (375 and 495), and wrapping lets them break
    // onto a second line instead of being cut off.
    lblGame2Sequence->setWordWrap(true);
    lblIncThrottle->setWordWrap(true);
    lblDecThrottle->setWordWrap(true);
    lblGame2 =
        ui::addLabel(c, QStringLiteral("lblGame2"), {240, 4440, 1215, 255}, QStringLiteral("Game Type 2"), kArialBold);
    txtThrottleSequence = ui::addTextBox(c, QStringLiteral("txtThrottleSequence"), {1680, 4920, 2295, 315},
                                         maxLengthOf(&ProgrammingStore::ThrottleSequence), kArialBold);
    Line1 = new ui::LineControl(c, QStringLiteral("Line1"), 4200, 5400, 120, 5400);
    // The ampersand makes S the access key of Save.
    cmdSave = ui::addButton(c, QStringLiteral("cmdSave"), {360, 5520, 975, 375}, QStringLiteral("&Save"), kArialBold);

    setHelpTopic(QStringLiteral("the-throttle-editor"));
    // The dialog is parented to this window and reaches help through forms.
    CMDialog1 = new ui::CommonDialog(QStringLiteral("CMDialog1"), forms.help(), this);

    // The rate box starts with kProposedRate, the same text each layout puts back.
    ui::fillBox(txtRate, kProposedRate.toString());
    // Each validator refuses characters that adv::canEncode rejects, so typed text can always be
    // written in the file's code page; it is parented to its box and goes with it.
    for (QLineEdit *box : {txtRate, txtThrottleSteps, txtABSteps, txtIncThrottle, txtDecThrottle, txtIncAB, txtDecAB,
                           txtABEntry, txtABExit, txtThrottleSequence})
        box->setValidator(new ui::CharFilterValidator(adv::canEncode, box));
    for (QRadioButton *option : {optType0, optType1, optType2}) {
        // Keeps the option above the frame in the stacking order, so the frame neither paints over
        // it nor takes its clicks.
        option->raise();
        // The buttons lie in front of the frame, not in it, so its caption would go unheard.
        option->setAccessibleDescription(frmGameType->title());
    }

    // Each box is named by the caption a sighted user reads beside it: to its left in the top
    // band, below it for the codes, above it for the sequence.
    struct Caption {
        QLineEdit *box;
        QLabel *caption;
    };
    // The pairs are listed by hand: a box missing here is named after no caption.
    for (const Caption &c :
         {Caption{txtRate, lblRate}, Caption{txtThrottleSteps, lblThrottleSteps}, Caption{txtABSteps, lblABSteps},
          Caption{txtIncThrottle, lblIncThrottle}, Caption{txtIncAB, lblIncAB}, Caption{txtABEntry, lblABEntry},
          Caption{txtDecThrottle, lblDecThrottle}, Caption{txtDecAB, lblDecAB}, Caption{txtABExit, lblABExit},
          Caption{txtThrottleSequence, lblGame2Sequence}})
        ui::nameAfterCaption(c.box, c.caption);

    // Tab runs over the values in kBoxFields' order, down each code column (increase, then
    // decrease) rather than across. Save comes next and the game-type options come last.
    setFocusOrder({txtRate, txtThrottleSteps, txtABSteps, txtIncThrottle, txtDecThrottle, txtIncAB, txtDecAB,
                   txtABEntry, txtABExit, txtThrottleSequence, cmdSave, optType0, optType1, optType2});

    ui::onClick(optType0, [this] { optType0_Click(); });
    ui::onClick(optType1, [this] { optType1_Click(); });
    ui::onClick(optType2, [this] { optType2_Click(); });
    ui::onClick(cmdSave, [this] { cmdSave_Click(); });
    // textEdited fires only for the user's own typing, not for fillBox or the layouts setting
    // text, so typed is not raised by the program's own filling.
    for (const BoxField &b : kBoxFields)
        connect(this->*b.box, &QLineEdit::textEdited, this, &FrmThrottle::typed);
}

// Reads the ten texts in table order, which the static_assert makes kThrottleFields' order.
FrmThrottle::ValueTexts FrmThrottle::boxTexts() const
{
    ValueTexts texts;
    for (std::size_t i = 0; i < kBoxFields.size(); ++i)
        texts[i] = (this->*kBoxFields[i].box)->text();
    return texts;
}

// Fills through fillBox, not by typing, so no textEdited and no typed follow.
void FrmThrottle::showBoxTexts(const ValueTexts &texts)
{
    for (std::size_t i = 0; i < kBoxFields.size(); ++i)
        ui::fillBox(this->*kBoxFields[i].box, texts[i]);
}

// A linear search over ten entries that returns nullptr for any field outside kThrottleFields; the
// layouts dereference the result, so they must pass only those fields.
QLineEdit *FrmThrottle::valueBox(QString ProgrammingStore::*field) const
{
    for (const BoxField &b : kBoxFields) {
        if (b.field == field)
            return this->*b.box;
    }
    return nullptr;
}

void FrmThrottle::optType0_Click()
{
    // The layout runs inside one named step: it sets GameType on the store the change hands over,
    // and also lays out this window's boxes.
    change_(tr("Game Type 0"), [this](ProgrammingStore &store) { LayoutType0(store, *this); });
    // Raised by hand because the layout refills the rate box and changes which boxes show, and
    // neither makes textEdited fire.
    Q_EMIT typed();
}

void FrmThrottle::optType1_Click()
{
    change_(tr("Game Type 1"), [this](ProgrammingStore &store) { LayoutType1(store, *this); });
    Q_EMIT typed();
}

void FrmThrottle::optType2_Click()
{
    change_(tr("Game Type 2"), [this](ProgrammingStore &store) { LayoutType2(store, *this); });
    Q_EMIT typed();
}

void FrmThrottle::cmdSave_Click()
{
    // One step, even when saveThrottle refuses a group and stores nothing of it. No typed is
    // raised, since Save changes no box's text.
    change_(tr("Save Throttle"), [this](ProgrammingStore &store) { saveThrottle(store, *this, forms().dialogs()); });
}

}  // namespace padrune
