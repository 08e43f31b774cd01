// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The system's dialogs for printing and for saving a PDF, shown over the program's active window
// as its message boxes are.

#include "dialogs.h"
#include "form.h"
#include "forms.h"
#include "windows_file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QShortcut>

namespace padrune::ui {

bool QtDialogs::hasPrinter()
{
#ifdef Q_OS_WIN
    // Only on Windows is the answer taken from the installed printers; elsewhere it is true
    // without checking.
    return !QPrinterInfo::availablePrinterNames().isEmpty();
#else
    return true;
#endif
}

bool QtDialogs::printDialog(QPrinter &printer)
{
    // parent_ is an optional callback that supplies the window the dialog sits over; without it
    // the dialog has no parent.
    QPrintDialog dialog(&printer, parent_ ? parent_() : nullptr);
    // One page: there are no pages or selection to choose.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, 1);
    // Only Accepted counts as a go-ahead to print; closing or cancelling the dialog returns false.
    return execOver(dialog) == QDialog::Accepted;
}

void QtDialogs::printPreview(QPrinter &printer, const QString &helpTopic, const std::function<void(QPrinter &)> &paint)
{
    QPrintPreviewDialog preview(&printer, parent_ ? parent_() : nullptr);
    preview.setObjectName(QStringLiteral("printPreview"));
    // The preview asks for its pages through paintRequested whenever it renders them. Capturing
    // paint by reference holds because execOver does not return until the preview closes.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&paint](QPrinter *target) { paint(*target); });
    // F1 in the preview reaches the program's help through forms_ at the caller's topic, since the
    // preview is not one of the forms; the shortcut is the preview's child and goes with it.
    auto *help = new QShortcut(QKeySequence::HelpContents, &preview);
    QObject::connect(help, &QShortcut::activated, &preview, [this, helpTopic] {
        if (forms_)
            forms_->showHelpTopic(helpTopic);
    });
    // Large enough to read the card; Qt's own size shows a postage stamp.
    if (const QScreen *screen = preview.screen())
        preview.resize(screen->availableGeometry().size() * 4 / 5);
    execOver(preview);
}

QString QtDialogs::pdfFileName(const QString &proposedPath)
{
    const QFileInfo proposed(proposedPath);
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.title = QStringLiteral("Export Card as PDF");
    // The proposed path is split so the dialog opens in its folder with its name filled in;
    // "C:/Cards/card.pdf" gives the folder "C:/Cards" and the name "card.pdf".
    request.folder = proposed.absolutePath();
    request.fileName = proposed.fileName();
    request.filters = QStringList{QStringLiteral("PDF files (*.pdf)"), QStringLiteral("All files (*)")};
    // The default suffix adds ".pdf" to a name typed without one.
    request.defaultSuffix = QStringLiteral("pdf");
    request.confirmOverwrite = true;
    // The native dialog is tried first; only when it returns no value does Qt's own dialog below
    // take the same request.
    if (const std::optional<QString> chosen = windowsFileDialog(parent_ ? parent_() : nullptr, request))
        return *chosen;
    QFileDialog dialog(parent_ ? parent_() : nullptr, request.title);
    dialog.setObjectName(QStringLiteral("pdfFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(request.filters);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setDirectory(request.folder);
    dialog.selectFile(request.fileName);
    // A cancelled dialog, or one with no file selected, returns an empty string.
    if (execOver(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace padrune::ui
