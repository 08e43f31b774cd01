// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The system's dialogs for printing and for saving a PDF, shown over the program's active window
// as its message boxes are.

#include "dialogs.h"
#include "form.h"
#include "forms.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QShortcut>

namespace padrune::ui {

bool QtDialogs::printDialog(QPrinter &printer)
{
    QPrintDialog dialog(&printer, parent_ ? parent_() : nullptr);
    // One page: there are no pages or selection to choose.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, 1);
    return execOver(dialog) == QDialog::Accepted;
}

void QtDialogs::printPreview(QPrinter &printer, const QString &helpTopic, const std::function<void(QPrinter &)> &paint)
{
    QPrintPreviewDialog preview(&printer, parent_ ? parent_() : nullptr);
    preview.setObjectName(QStringLiteral("printPreview"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&paint](QPrinter *target) { paint(*target); });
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
    QFileDialog dialog(parent_ ? parent_() : nullptr, QStringLiteral("Export Card as PDF"));
    dialog.setObjectName(QStringLiteral("pdfFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("PDF files (*.pdf)"), QStringLiteral("All files (*)")});
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    const QFileInfo proposed(proposedPath);
    dialog.setDirectory(proposed.absolutePath());
    dialog.selectFile(proposed.fileName());
    if (execOver(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace padrune::ui
