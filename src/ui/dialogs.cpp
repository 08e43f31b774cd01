// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs.h"

#include "char_filter_validator.h"
#include "detail/system_icons.h"
#include "form.h"
#include "forms.h"
#include "windows_file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QShortcut>
#include <QSpacerItem>
#include <QStyle>
#include <QtMath>

namespace padrune::ui {

QtDialogs::QtDialogs(QString applicationTitle, CharFilter acceptChar, ParentProvider parent)
    : applicationTitle_(std::move(applicationTitle)), acceptChar_(std::move(acceptChar)), parent_(std::move(parent))
{}

void QtDialogs::showOver(Forms &forms)
{
    forms_ = &forms;
    parent_ = [&forms]() -> QWidget * { return forms.activeForm(); };
    forms_ = &forms;
}

void QtDialogs::addContextHelp(QDialog &box) const
{
    if (!forms_)
        return;
    Forms *forms = forms_;
    const QPointer<Form> owner = forms->commandForm();
    auto *f1 = new QShortcut(QKeySequence::HelpContents, &box);
    QObject::connect(f1, &QShortcut::activated, &box, [forms, owner] { forms->showContextHelp(owner.data()); });
}

namespace {

// The box's icon drawn for the device pixels of its screen. The style hands a message box an icon
// of 32 pixels on Windows, blurred and blocky once a screen scales it to 200 %: the system's own
// picture at that size where it has one, else the style's icon asked for at that ratio.
void showIconSharp(QMessageBox &box)
{
    QStyle::StandardPixmap which;
    switch (box.icon()) {
    case QMessageBox::Critical:
        which = QStyle::SP_MessageBoxCritical;
        break;
    case QMessageBox::Warning:
        which = QStyle::SP_MessageBoxWarning;
        break;
    case QMessageBox::Question:
        which = QStyle::SP_MessageBoxQuestion;
        break;
    case QMessageBox::Information:
        which = QStyle::SP_MessageBoxInformation;
        break;
    case QMessageBox::NoIcon:
    default:
        return;
    }
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label"));
    if (!label)
        return;
    const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    const qreal ratio = box.devicePixelRatio();
    QPixmap picture = systemMessageIcon(box.icon(), qCeil(size * ratio));
    if (picture.isNull())
        picture = box.style()->standardIcon(which, nullptr, &box).pixmap(QSize(size, size), ratio);
    else
        picture.setDevicePixelRatio(ratio);
    label->setPixmap(picture);
}

}  // namespace

namespace {

// A box with a short message is as narrow as its text: the window's title, set in the title
// bar's font beside the system's buttons, would be cut ("Padrune for Win…"). The box is made
// at least as wide as the whole title needs.
void keepTitleWhole(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    // The window's icon and its minimize, maximize and close buttons.
    const int buttons = 4 * title.height() + 4 * box.style()->pixelMetric(QStyle::PM_TitleBarButtonSize);
    const int width = title.horizontalAdvance(box.windowTitle()) + buttons;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

}  // namespace

std::unique_ptr<QMessageBox> QtDialogs::buildMessageBox(const QString &text, MessageIcon icon) const
{
    auto box = std::make_unique<QMessageBox>(parent_ ? parent_() : nullptr);
    box->setWindowTitle(applicationTitle_);
    box->setTextFormat(Qt::PlainText);
    // Messages carry CR LF line breaks; a lone CR would show as a stray glyph.
    box->setText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    switch (icon) {
    case MessageIcon::Critical:
        box->setIcon(QMessageBox::Critical);
        break;
    case MessageIcon::Exclamation:
        box->setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::None:
        box->setIcon(QMessageBox::NoIcon);
        break;
    }
    showIconSharp(*box);
    box->setStandardButtons(QMessageBox::Ok);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    keepTitleWhole(*box);
    addContextHelp(*box);
    return box;
}

std::unique_ptr<QMessageBox> QtDialogs::buildQuestionBox(const QString &text) const
{
    auto box = buildMessageBox(text, MessageIcon::None);
    box->setIcon(QMessageBox::Question);
    showIconSharp(*box);
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // What the questions ask for replaces what the user has; Return alone must not do it.
    box->setDefaultButton(QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
    return box;
}

std::unique_ptr<QInputDialog> QtDialogs::buildInputBox(const QString &prompt, const QString &title,
                                                       const QString &defaultText) const
{
    auto box = std::make_unique<QInputDialog>(parent_ ? parent_() : nullptr);
    box->setInputMode(QInputDialog::TextInput);
    box->setWindowTitle(title);
    box->setLabelText(prompt);
    if (auto *edit = box->findChild<QLineEdit *>()) {
        if (acceptChar_)
            edit->setValidator(new CharFilterValidator(acceptChar_, edit));
        // Before the text: a line edit cuts what it is given at its maximum, 32,767 characters
        // unless told otherwise.
        edit->setMaxLength(inputMaxLength_);
    }
    box->setTextValue(defaultText);
    addContextHelp(*box);
    return box;
}

std::unique_ptr<QFileDialog> QtDialogs::buildOpenDialog(const QString &title, const QString &folder,
                                                        const QString &filters) const
{
    auto dialog = std::make_unique<QFileDialog>(parent_ ? parent_() : nullptr, title, folder, filters);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    addContextHelp(*dialog);
    return dialog;
}

std::unique_ptr<QFileDialog> QtDialogs::buildSaveDialog(const QString &title, const QString &proposed,
                                                        const QString &filters) const
{
    const QFileInfo offered(proposed);
    auto dialog = std::make_unique<QFileDialog>(parent_ ? parent_() : nullptr, title, offered.path(), filters);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The caller asks, once it knows the whole name.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->selectFile(offered.fileName());
    addContextHelp(*dialog);
    return dialog;
}

// The keyboard goes back to the control that had the focus or that the command gave it
// meanwhile; without a window manager nobody else would, and that window's access keys would
// stop working.
int QtDialogs::execOver(QDialog &box)
{
    const QPointer<QWidget> under = box.parentWidget();
    const int result = box.exec();
    if (under && under->isVisible())
        under->activateWindow();
    return result;
}

void QtDialogs::messageBox(const QString &text, MessageIcon icon)
{
    execOver(*buildMessageBox(text, icon));
}

QString QtDialogs::inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    const auto box = buildInputBox(prompt, title, defaultText);
    if (execOver(*box) != QDialog::Accepted)
        return defaultText;
    return box->textValue();
}

bool QtDialogs::questionBox(const QString &text)
{
    return execOver(*buildQuestionBox(text)) == QMessageBox::Yes;
}

std::unique_ptr<QMessageBox> QtDialogs::buildQuestionBoxOfMany(const QString &text) const
{
    auto box = buildQuestionBox(text);
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::NoToAll);
    box->setDefaultButton(QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
    return box;
}

std::unique_ptr<QMessageBox> QtDialogs::buildOfferBox(const QString &text) const
{
    auto box = buildQuestionBox(text);
    // Yes takes nothing away: it only does what the command was chosen for, another way.
    box->setDefaultButton(QMessageBox::Yes);
    return box;
}

bool QtDialogs::offerBox(const QString &text)
{
    return execOver(*buildOfferBox(text)) == QMessageBox::Yes;
}

Dialogs::Answer QtDialogs::questionBoxOfMany(const QString &text)
{
    switch (execOver(*buildQuestionBoxOfMany(text))) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::NoToAll:
        return Answer::NoToAll;
    default:
        return Answer::No;
    }
}

QString QtDialogs::chosenFile(QFileDialog &dialog)
{
    if (execOver(dialog) != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

QString QtDialogs::openFileName(const QString &title, const QString &folder, const QString &filters)
{
    FileDialogRequest request;
    request.title = title;
    request.folder = folder;
    request.filters = filters.split(QStringLiteral(";;"));
    if (const std::optional<QString> chosen = windowsFileDialog(parent_ ? parent_() : nullptr, request))
        return *chosen;
    return chosenFile(*buildOpenDialog(title, folder, filters));
}

QString QtDialogs::saveFileName(const QString &title, const QString &proposed, const QString &filters)
{
    const QFileInfo offered(proposed);
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.title = title;
    request.folder = offered.path();
    request.fileName = offered.fileName();
    request.filters = filters.split(QStringLiteral(";;"));
    if (const std::optional<QString> chosen = windowsFileDialog(parent_ ? parent_() : nullptr, request))
        return *chosen;
    return chosenFile(*buildSaveDialog(title, proposed, filters));
}

std::unique_ptr<QInputDialog> QtDialogs::buildItemBox(const QString &prompt, const QString &title,
                                                      const QStringList &items, int current) const
{
    auto box = std::make_unique<QInputDialog>(parent_ ? parent_() : nullptr);
    box->setWindowTitle(title);
    box->setLabelText(prompt);
    box->setComboBoxItems(items);
    box->setComboBoxEditable(false);
    if (current >= 0 && current < items.size())
        box->setTextValue(items.at(current));
    addContextHelp(*box);
    return box;
}

int QtDialogs::itemBox(const QString &prompt, const QString &title, const QStringList &items, int current)
{
    const auto box = buildItemBox(prompt, title, items, current);
    if (execOver(*box) != QDialog::Accepted)
        return -1;
    return int(items.indexOf(box->textValue()));
}

QString QtDialogs::folderName(const QString &title, const QString &folder)
{
    QFileDialog dialog(parent_ ? parent_() : nullptr, title, folder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    addContextHelp(dialog);
    return chosenFile(dialog);
}

}  // namespace padrune::ui
