// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/dialogs.h"
#include "ui/help_engine.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace padrune::test {

// A box the program showed.
struct ShownBox {
    enum class Kind { Message, Input, Question, Print, Preview, PdfFile, OpenFile, SaveFile, Item, Folder } kind;
    // message or question text, the input box's prompt, the preview's help topic, or a file
    // dialog's filters
    QString text;
    ui::MessageIcon icon = ui::MessageIcon::None;
    QString title;  // input box and file dialogs only; messages pass none
    // input box: its default; file dialogs: the folder or the path offered (the PDF one's too)
    QString defaultText;
    bool ofMany = false;  // a question of many alike, with No to All
    bool yesByDefault = false;  // a question that offers: Yes the default button
};

// Answers the program's boxes from a script and records every box shown.
class ScriptedDialogs : public ui::Dialogs {
public:
    void messageBox(const QString &text, ui::MessageIcon icon) override;
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText = QString()) override;
    bool questionBox(const QString &text) override;
    bool offerBox(const QString &text) override;
    Answer questionBoxOfMany(const QString &text) override;
    bool hasPrinter() override { return printerInstalled; }
    bool printDialog(QPrinter &printer) override;
    void printPreview(QPrinter &printer, const QString &helpTopic,
                      const std::function<void(QPrinter &)> &paint) override;
    QString pdfFileName(const QString &proposedPath) override;
    QString openFileName(const QString &title, const QString &folder, const QString &filters) override;
    QString saveFileName(const QString &title, const QString &proposed, const QString &filters) override;
    int itemBox(const QString &prompt, const QString &title, const QStringList &items, int current) override;
    QString folderName(const QString &title, const QString &folder) override;

    // Answers for the next input boxes, in order: the text in the box at OK, or nullopt for
    // Cancel (which gives the default text). With none left, Cancel.
    std::deque<std::optional<QString>> inputs;
    // Answers for the next questions, in order; true is Yes. With none left, No.
    std::deque<bool> questions;
    // Answers for the next questions of many alike, in order. With none left, No.
    std::deque<Answer> answersOfMany;
    // Whether the system has a printer for the print dialog to offer.
    bool printerInstalled = true;
    // The print dialog: sets the printer up as the user would and says whether to print. None:
    // Cancel.
    std::function<bool(QPrinter &)> print;
    // The preview: what happens in it, with the printer and what draws on it. None: its pages
    // are drawn, as the window does when it opens, and it is closed.
    std::function<void(QPrinter &, const std::function<void(QPrinter &)> &)> preview;
    // Answers for the next PDF save dialogs, in order: the path chosen, or nullopt for Cancel.
    // With none left, Cancel.
    std::deque<std::optional<QString>> pdfFiles;
    // Answers for the next open and save dialogs of games, in order: the path chosen, or
    // nullopt for Cancel. With none left, Cancel.
    std::deque<std::optional<QString>> files;
    // Answers for the next choices among items, in order: the index chosen, or nullopt for
    // Cancel. With none left, the item offered. The box records its items, one a line.
    std::deque<std::optional<int>> items;
    // Answers for the next folder dialogs, in order: the folder, or nullopt for Cancel. With
    // none left, Cancel.
    std::deque<std::optional<QString>> folders;
    // Runs while a box is open, e.g. to look at the focus or the window under it.
    std::function<void(const ShownBox &)> whileOpen;
    // When set, message boxes are also shown for real through it, after being recorded.
    ui::Dialogs *real = nullptr;
    // When set, the preview is the real window, shown through it, after being recorded.
    ui::Dialogs *realPreview = nullptr;
    // When set, the open and save dialogs of games are shown for real through it, after being
    // recorded, and the user's choice there is the answer.
    ui::Dialogs *realFiles = nullptr;

    std::vector<ShownBox> shown;
    QStringList messageTexts() const;
};

// Records what the help engine was asked.
class RecordingHelp : public ui::HelpEngine {
public:
    struct Request {
        QString file;
        int command;
        QString topic;
    };
    void request(const QString &helpFile, int command, const QString &topic) override
    {
        requests.push_back({helpFile, command, topic});
    }
    std::vector<Request> requests;
};

}  // namespace padrune::test
