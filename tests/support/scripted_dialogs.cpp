// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scripted_dialogs.h"

#include <QPrintPreviewWidget>

namespace padrune::test {

void ScriptedDialogs::messageBox(const QString &text, ui::MessageIcon icon)
{
    // Every box is recorded before whileOpen runs, so the callback sees it as shown.back(); the
    // real box comes after both.
    shown.push_back({ShownBox::Kind::Message, text, icon, {}, {}});
    if (whileOpen)
        whileOpen(shown.back());
    if (real)
        real->messageBox(text, icon);
}

QString ScriptedDialogs::inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    shown.push_back({ShownBox::Kind::Input, prompt, ui::MessageIcon::None, title, defaultText});
    if (whileOpen)
        whileOpen(shown.back());
    // An empty script and a nullopt answer both act as Cancel and give the default text.
    if (inputs.empty())
        return defaultText;
    const std::optional<QString> answer = inputs.front();
    inputs.pop_front();
    return answer.value_or(defaultText);
}

bool ScriptedDialogs::questionBox(const QString &text)
{
    shown.push_back({ShownBox::Kind::Question, text, ui::MessageIcon::None, {}, {}});
    if (whileOpen)
        whileOpen(shown.back());
    // With no scripted answer left the question gets No.
    if (questions.empty())
        return false;
    const bool yes = questions.front();
    questions.pop_front();
    return yes;
}

bool ScriptedDialogs::offerBox(const QString &text)
{
    // Records through questionBox and then marks that same entry as offering Yes by default, so
    // whileOpen has run before the flag is set.
    const bool yes = questionBox(text);
    shown.back().yesByDefault = true;
    return yes;
}

ui::Dialogs::Answer ScriptedDialogs::questionBoxOfMany(const QString &text)
{
    // The trailing true sets ofMany.
    shown.push_back({ShownBox::Kind::Question, text, ui::MessageIcon::None, {}, {}, true});
    if (whileOpen)
        whileOpen(shown.back());
    if (answersOfMany.empty())
        return Answer::No;
    const Answer answer = answersOfMany.front();
    answersOfMany.pop_front();
    return answer;
}

bool ScriptedDialogs::printDialog(QPrinter &printer)
{
    shown.push_back({ShownBox::Kind::Print, {}, ui::MessageIcon::None, {}, {}});
    if (whileOpen)
        whileOpen(shown.back());
    // Without a print function the dialog is cancelled and the answer is false.
    return print && print(printer);
}

void ScriptedDialogs::printPreview(QPrinter &printer, const QString &helpTopic,
                                   const std::function<void(QPrinter &)> &paint)
{
    shown.push_back({ShownBox::Kind::Preview, helpTopic, ui::MessageIcon::None, {}, {}});
    if (whileOpen)
        whileOpen(shown.back());
    // The real preview goes first, then the preview callback; with neither, the pages are drawn
    // off screen and the widget goes at the end of the block.
    if (realPreview) {
        realPreview->printPreview(printer, helpTopic, paint);
    } else if (preview) {
        preview(printer, paint);
    } else {
        // What the preview window does as it opens: the pages drawn into pictures.
        QPrintPreviewWidget pages(&printer);
        // paint is captured by reference, which holds because the widget, the connection's
        // context, does not outlive this call.
        QObject::connect(&pages, &QPrintPreviewWidget::paintRequested, &pages,
                         [&paint](QPrinter *target) { paint(*target); });
        pages.updatePreview();
    }
}

QString ScriptedDialogs::pdfFileName(const QString &proposedPath)
{
    // The proposed path goes in defaultText; text stays empty.
    shown.push_back({ShownBox::Kind::PdfFile, {}, ui::MessageIcon::None, {}, proposedPath});
    if (whileOpen)
        whileOpen(shown.back());
    if (pdfFiles.empty())
        return {};
    const std::optional<QString> answer = pdfFiles.front();
    pdfFiles.pop_front();
    return answer.value_or(QString());
}

QString ScriptedDialogs::openFileName(const QString &title, const QString &folder, const QString &filters)
{
    shown.push_back({ShownBox::Kind::OpenFile, filters, ui::MessageIcon::None, title, folder});
    if (whileOpen)
        whileOpen(shown.back());
    // With realFiles set the user's choice is returned and the files queue is left untouched.
    if (realFiles)
        return realFiles->openFileName(title, folder, filters);
    if (files.empty())
        return {};
    const std::optional<QString> answer = files.front();
    files.pop_front();
    return answer.value_or(QString());
}

QString ScriptedDialogs::saveFileName(const QString &title, const QString &proposed, const QString &filters)
{
    shown.push_back({ShownBox::Kind::SaveFile, filters, ui::MessageIcon::None, title, proposed});
    if (whileOpen)
        whileOpen(shown.back());
    if (realFiles)
        return realFiles->saveFileName(title, proposed, filters);
    // Open and save dialogs take from one queue, in the order they appear, whichever kind each is.
    if (files.empty())
        return {};
    const std::optional<QString> answer = files.front();
    files.pop_front();
    return answer.value_or(QString());
}

int ScriptedDialogs::itemBox(const QString &prompt, const QString &title, const QStringList &items, int current)
{
    // E.g. prompt "Pick", items {"a", "b"}, current 1 records "Pick\na\nb" with default "b"; a
    // negative current, or an index past the end (QStringList::value), leaves the default empty.
    shown.push_back({ShownBox::Kind::Item, prompt + QLatin1Char('\n') + items.join(QLatin1Char('\n')),
                     ui::MessageIcon::None, title, current >= 0 ? items.value(current) : QString()});
    if (whileOpen)
        whileOpen(shown.back());
    // An empty queue keeps the item offered; a nullopt answer gives -1 for Cancel.
    if (this->items.empty())
        return current;
    const std::optional<int> answer = this->items.front();
    this->items.pop_front();
    return answer.value_or(-1);
}

QString ScriptedDialogs::folderName(const QString &title, const QString &folder)
{
    shown.push_back({ShownBox::Kind::Folder, {}, ui::MessageIcon::None, title, folder});
    if (whileOpen)
        whileOpen(shown.back());
    // With no scripted folder left, an empty name stands for Cancel, as nullopt does below.
    if (folders.empty())
        return {};
    const std::optional<QString> answer = folders.front();
    folders.pop_front();
    return answer.value_or(QString());
}

QStringList ScriptedDialogs::messageTexts() const
{
    QStringList texts;
    for (const ShownBox &box : shown) {
        // Only message boxes, in the order shown; questions, inputs and the other kinds are left
        // out.
        if (box.kind == ShownBox::Kind::Message)
            texts.append(box.text);
    }
    return texts;
}

}  // namespace padrune::test
