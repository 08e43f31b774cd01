// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frm_wcs.h"

#include "buttons/button_save.h"
#include "format/code_page.h"
#include "format/line_shapes.h"
#include "ui/char_filter_validator.h"
#include "ui/controls.h"
#include "ui/forms.h"
#include "ui/line_control.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace padrune {

namespace {

// Which box shows which text of the control: the one map from the boxes to the store.
struct BoxField {
    QLineEdit *FrmWCS::*box;
    QString RockerSet::*field;
};

constexpr std::array<BoxField, 6> kBoxFields{{
    {&FrmWCS::txtUp, &RockerSet::Up},
    {&FrmWCS::txtUpRemark, &RockerSet::UpRemark},
    {&FrmWCS::txtMid, &RockerSet::Mid},
    {&FrmWCS::txtMidRemark, &RockerSet::MidRemark},
    {&FrmWCS::txtDown, &RockerSet::Down},
    {&FrmWCS::txtDownRemark, &RockerSet::DownRemark},
}};

}  // namespace

namespace {

using adv::shapes::maxLengthOf;
using ui::Face;
using ui::kArial;
using ui::kArialBold;

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignTop;

// Left edges of the boxes of the Up, Middle and Down columns.
constexpr std::array<int, 3> kBoxLeft{1800, 3840, 5880};
const std::array<QString, 3> kColumns{QStringLiteral("Rocker Up"), QStringLiteral("Rocker Middle"),
                                      QStringLiteral("Rocker Down")};

// The fields of the Up, Middle and Down columns; each box holds what the file can carry of it.
constexpr std::array<QString RockerSet::*, 3> kCodeFields{&RockerSet::Up, &RockerSet::Mid, &RockerSet::Down};
constexpr std::array<QString RockerSet::*, 3> kRemarkFields{&RockerSet::UpRemark, &RockerSet::MidRemark,
                                                            &RockerSet::DownRemark};

constexpr int kSummaryTop = 2640;
constexpr int kSummaryRowHeight = 360;

}  // namespace

FrmWCS::FrmWCS(ui::Forms &forms, const ProgrammingStore &store, StoreChange change)
    : ui::Form(forms, QStringLiteral("frmWCS"), QStringLiteral("Padrune for Windows 95"), 7770, 5670),
      store_(store),
      change_(std::move(change))
{
    QWidget *c = client();
    setFont(ui::makeFont(ui::kSansSerifBold));

    // A long game name would run past both ends of the centred line; it ends in an ellipsis.
    lblCaption = ui::addEllipsisLabel(c, QStringLiteral("lblCaption"), {120, 120, 7575, 495}, QStringLiteral("Label7"),
                                      {Face::Arial, 15.75, false, true}, Qt::AlignHCenter | Qt::AlignTop);
    QPalette blue = lblCaption->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    lblCaption->setPalette(blue);

    // The editing area: codes above remarks, in the Up, Middle and Down columns whose labels
    // stand under the remarks, beside Save; the summary's columns are labelled again below it.
    lblWCSCode =
        ui::addLabel(c, QStringLiteral("lblWCSCode"), {120, 840, 1215, 255}, QStringLiteral("Button  Code"), kArial);
    lblWCSRemark = ui::addLabel(c, QStringLiteral("lblWCSRemark"), {120, 1320, 1335, 255},
                                QStringLiteral("Button  Remark"), kArial);
    cmdSave = ui::addButton(c, QStringLiteral("cmdSave"), {240, 1800, 855, 375}, QStringLiteral("&Save"), kArialBold);
    Label4 = ui::addLabel(c, QStringLiteral("Label4"), {2040, 1800, 1335, 255}, kColumns[0], kArial, kRight);
    Label5 = ui::addLabel(c, QStringLiteral("Label5"), {4080, 1800, 1335, 255}, kColumns[1], kArial, kRight);
    Label3 = ui::addLabel(c, QStringLiteral("Label3"), {6120, 1800, 1335, 255}, kColumns[2], kArial, kRight);
    Line1 = new ui::LineControl(c, QStringLiteral("Line1"), 0, 2400, 7440, 2400);
    Label2 = ui::addLabel(c, QStringLiteral("Label2"), {2040, 5280, 1335, 255}, kColumns[0], kArial, kRight);
    Label1 = ui::addLabel(c, QStringLiteral("Label1"), {4080, 5280, 1335, 255}, kColumns[1], kArial, kRight);
    Label6 = ui::addLabel(c, QStringLiteral("Label6"), {6120, 5280, 1335, 255}, kColumns[2], kArial, kRight);

    const std::array<QString, 3> codeNames{QStringLiteral("txtUp"), QStringLiteral("txtMid"),
                                           QStringLiteral("txtDown")};
    const std::array<QString, 3> remarkNames{QStringLiteral("txtUpRemark"), QStringLiteral("txtMidRemark"),
                                             QStringLiteral("txtDownRemark")};
    const std::array<QLabel *, 3> columnLabels{Label4, Label5, Label3};
    std::array<QLineEdit *, 3> codes{};
    std::array<QLineEdit *, 3> remarks{};
    for (std::size_t col = 0; col < 3; ++col) {
        codes[col] = ui::addTextBox(c, codeNames[col], {kBoxLeft[col], 840, 1575, 315}, maxLengthOf(kCodeFields[col]),
                                    kArialBold, Qt::AlignRight);
        remarks[col] = ui::addTextBox(c, remarkNames[col], {kBoxLeft[col], 1320, 1575, 315},
                                      maxLengthOf(kRemarkFields[col]), kArialBold, Qt::AlignRight);
        ui::nameAfterCaption(codes[col], lblWCSCode, columnLabels[col]);
        ui::nameAfterCaption(remarks[col], lblWCSRemark, columnLabels[col]);
        for (QLineEdit *box : {codes[col], remarks[col]})
            box->setValidator(new ui::CharFilterValidator(adv::canEncode, box));
    }
    txtUp = codes[0];
    txtMid = codes[1];
    txtDown = codes[2];
    txtUpRemark = remarks[0];
    txtMidRemark = remarks[1];
    txtDownRemark = remarks[2];

    // The remark summary. The program only ever writes these boxes (every load refills them),
    // so they take no typing and stay out of the Tab order; a click still lets the user select
    // and copy a remark.
    for (int row = 1; row <= kSummaryRows; ++row) {
        const int top = kSummaryTop + (row - 1) * kSummaryRowHeight;
        const QString n = QString::number(row);
        SummaryRow &r = summaryRow(row);
        r.label = ui::addLabel(c, QStringLiteral("lblSave") + n, {120, top, 1455, 255}, QString(), kArial);
        // Row 3's Up box has always been named with a small u.
        const QString upName = QStringLiteral("txtSave") + n + (row == 3 ? QStringLiteral("up") : QStringLiteral("Up"));
        const std::array<QString, 3> names{upName, QStringLiteral("txtSave") + n + QStringLiteral("Mid"),
                                           QStringLiteral("txtSave") + n + QStringLiteral("Down")};
        std::array<QLineEdit **, 3> boxes{&r.up, &r.mid, &r.down};
        for (std::size_t col = 0; col < 3; ++col) {
            QLineEdit *box = ui::addTextBox(c, names[col], {kBoxLeft[col], top, 1575, 315}, 30, kArialBold);
            box->setReadOnly(true);
            box->setFocusPolicy(Qt::ClickFocus);
            *boxes[col] = box;
        }
        setSummaryRowCaption(row,
                             row < kSummaryRows ? QStringLiteral("WCS Button ") + n : QStringLiteral("FCS Hat Right"));
    }

    setHelpTopic(QStringLiteral("the-button-editor"));
    setFocusOrder({txtUp, txtUpRemark, txtMid, txtMidRemark, txtDown, txtDownRemark, cmdSave});

    ui::onClick(cmdSave, [this] { cmdSave_Click(); });
    for (const BoxField &b : kBoxFields)
        connect(this->*b.box, &QLineEdit::textEdited, this, &FrmWCS::typed);
}

void FrmWCS::setSummaryRowCaption(int row, const QString &caption)
{
    SummaryRow &r = summaryRow(row);
    r.label->setText(caption);
    ui::nameAfterCaption(r.up, r.label, Label2);
    ui::nameAfterCaption(r.mid, r.label, Label1);
    ui::nameAfterCaption(r.down, r.label, Label6);
}

void FrmWCS::setSummaryRowVisible(int row, bool visible)
{
    const SummaryRow &r = summaryRow(row);
    for (QWidget *w : std::initializer_list<QWidget *>{r.label, r.up, r.mid, r.down})
        w->setVisible(visible);
}

void FrmWCS::cmdSave_Click()
{
    const KeyTarget current = controlOfKey(store_.CurrentControl);
    const ControlId *control = std::get_if<ControlId>(&current);
    const QString step = control ? tr("Save %1").arg(controlInfo(*control).rowLabel) : QString();
    change_(step, [this](ProgrammingStore &store) { saveButton(store, *this, forms().dialogs()); });
}

RockerSet FrmWCS::boxTexts() const
{
    RockerSet texts;
    for (const BoxField &b : kBoxFields)
        texts.*b.field = (this->*b.box)->text();
    return texts;
}

void FrmWCS::showBoxTexts(const RockerSet &texts)
{
    for (const BoxField &b : kBoxFields)
        ui::fillBox(this->*b.box, texts.*b.field);
}

}  // namespace padrune
