// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <limits>
#include <memory>

class QChar;
class QDialog;
class QFileDialog;
class QInputDialog;
class QMessageBox;
class QPrinter;
class QWidget;

namespace padrune::ui {

class Forms;

enum class MessageIcon { None, Critical, Exclamation };

// The program's two modal boxes. Everything goes through this interface so that tests can
// script the answers and record every box shown.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A message with the OK button alone under the application title. A CR LF in the text
    // is a line break.
    virtual void messageBox(const QString &text, MessageIcon icon) = 0;

    // Offers defaultText, selected, so that typing replaces it. Returns the text in the box
    // unchanged on OK, or defaultText on Cancel (the empty text when none was offered).
    virtual QString inputBox(const QString &prompt, const QString &title, const QString &defaultText = QString()) = 0;

    // A question with Yes and No under the application title; true for Yes.
    virtual bool questionBox(const QString &text) = 0;

    // A question whose Yes only offers what the user asked for by another way (Print Card
    // without a printer: the card as a PDF), Yes the default button. Where there is no box of its
    // own, the question.
    virtual bool offerBox(const QString &text) { return questionBox(text); }

    // A question asked of each of many things alike, with Yes, No and No to All under the
    // application title, No the default; No to All answers No for the rest too. Where there is
    // no box of its own, the question with Yes and No.
    enum class Answer { Yes, No, NoToAll };
    virtual Answer questionBoxOfMany(const QString &text) { return questionBox(text) ? Answer::Yes : Answer::No; }

    // Printing. Whether the system's print dialog has a printer to offer: Qt's own (Linux)
    // always has, printing to a file; Windows' shows nothing at all without an installed one.
    virtual bool hasPrinter() = 0;
    // The system's print dialog for the printer, which the user sets up there; true when the
    // user chose to print.
    virtual bool printDialog(QPrinter &printer) = 0;
    // The preview window of what paint draws on the printer. The user may print from there:
    // paint then draws on the printer for real. Returns once the preview is closed. F1 in it
    // opens the application help file at the topic.
    virtual void printPreview(QPrinter &printer, const QString &helpTopic,
                              const std::function<void(QPrinter &)> &paint) = 0;
    // The system's save dialog for a PDF file, offering the path: the path chosen (".pdf"
    // added when the name has no extension), or the empty text on Cancel.
    virtual QString pdfFileName(const QString &proposedPath) = 0;

    // The system's dialog for choosing a file to open, starting in folder; filters as
    // QFileDialog takes them ("ADV files (*.adv);;All files (*)"), the first one chosen. The
    // chosen file, or the empty text on Cancel.
    virtual QString openFileName(const QString &title, const QString &folder, const QString &filters) = 0;

    // The system's dialog for the name to save a file under, offering proposed (a folder and a
    // name in it). It asks nothing when the file exists: the caller does, since it may still
    // add an extension. The chosen path, or the empty text on Cancel.
    virtual QString saveFileName(const QString &title, const QString &proposed, const QString &filters) = 0;

    // A choice of one among the items, the current one offered: its index on OK, -1 on Cancel.
    virtual int itemBox(const QString &prompt, const QString &title, const QStringList &items, int current) = 0;

    // The system's dialog for choosing a folder, starting in folder: the folder chosen, or the
    // empty text on Cancel.
    virtual QString folderName(const QString &title, const QString &folder) = 0;
};

// The real boxes, built on QMessageBox and QInputDialog.
class QtDialogs : public Dialogs {
public:
    using CharFilter = std::function<bool(QChar)>;
    using ParentProvider = std::function<QWidget *()>;

    // applicationTitle: the title of every message box. acceptChar: which characters the
    // input box takes (all when empty). parent: the window the boxes are shown over.
    QtDialogs(QString applicationTitle, CharFilter acceptChar = {}, ParentProvider parent = {});
    // The boxes belong to the window whose command shows them: the program's active window,
    // which its forms know even while the window system has none, as between two boxes. F1 in
    // a box opens the help at that window's topic, also when the command has hidden the window
    // (the game-name box of Continue and New).
    void showOver(Forms &forms);
    // How many characters the input box takes; any number unless told.
    void setInputMaxLength(int maxLength) { inputMaxLength_ = maxLength; }

    void messageBox(const QString &text, MessageIcon icon) override;
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText = QString()) override;
    bool questionBox(const QString &text) override;
    bool offerBox(const QString &text) override;
    Answer questionBoxOfMany(const QString &text) override;
    bool hasPrinter() override;
    bool printDialog(QPrinter &printer) override;
    void printPreview(QPrinter &printer, const QString &helpTopic,
                      const std::function<void(QPrinter &)> &paint) override;
    QString pdfFileName(const QString &proposedPath) override;
    QString openFileName(const QString &title, const QString &folder, const QString &filters) override;
    QString saveFileName(const QString &title, const QString &proposed, const QString &filters) override;
    int itemBox(const QString &prompt, const QString &title, const QStringList &items, int current) override;
    QString folderName(const QString &title, const QString &folder) override;

    // The boxes as they would be shown, for inspection.
    std::unique_ptr<QMessageBox> buildMessageBox(const QString &text, MessageIcon icon) const;
    std::unique_ptr<QInputDialog> buildInputBox(const QString &prompt, const QString &title,
                                                const QString &defaultText = QString()) const;
    std::unique_ptr<QMessageBox> buildQuestionBox(const QString &text) const;
    std::unique_ptr<QMessageBox> buildOfferBox(const QString &text) const;
    std::unique_ptr<QMessageBox> buildQuestionBoxOfMany(const QString &text) const;
    std::unique_ptr<QFileDialog> buildOpenDialog(const QString &title, const QString &folder,
                                                 const QString &filters) const;
    std::unique_ptr<QFileDialog> buildSaveDialog(const QString &title, const QString &proposed,
                                                 const QString &filters) const;
    std::unique_ptr<QInputDialog> buildItemBox(const QString &prompt, const QString &title, const QStringList &items,
                                               int current) const;

private:
    // Runs the box and hands the keyboard back to the window under it.
    static int execOver(QDialog &box);
    static QString chosenFile(QFileDialog &dialog);
    // Gives the box F1, for the help of the window it belongs to.
    void addContextHelp(QDialog &box) const;

    QString applicationTitle_;
    CharFilter acceptChar_;
    ParentProvider parent_;
    Forms *forms_ = nullptr;
    int inputMaxLength_ = std::numeric_limits<int>::max();
};

}  // namespace padrune::ui
