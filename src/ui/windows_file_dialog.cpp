// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows_file_dialog.h"

#include <QWidget>

#ifdef Q_OS_WIN
#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>

#include <vector>

#include <shobjidl.h>
#include <windows.h>
#endif

namespace padrune::ui {

#ifdef Q_OS_WIN

namespace {

// Views the string's own UTF-16 buffer as wchar_t, which is 16 bits on Windows; the pointer is
// good only while that QString lives unchanged, so every string handed to the dialog must outlive
// the call that takes it.
const wchar_t *wide(const QString &text)
{
    return reinterpret_cast<const wchar_t *>(text.utf16());
}

// A COM interface released when it goes.
template <class T>
class Com {
public:
    Com() = default;
    ~Com()
    {
        if (p_)
            p_->Release();
    }
    Com(const Com &) = delete;
    Com &operator=(const Com &) = delete;
    T *operator->() const { return p_; }
    T *get() const { return p_; }
    // The slot a COM call writes its new pointer into; the wrapper then releases that pointer when
    // it is destroyed.
    T **out() { return &p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T *p_ = nullptr;
};

// "ADV files (*.adv)" as Windows takes it: its name as it stands, the patterns "*.adv"; Qt's
// "*" for any file is Windows' "*.*".
struct FileType {
    QString name;
    QString patterns;
};

// Each filter becomes one file type named by the whole filter: "Text (*.txt *.log)" gives patterns
// "*.txt;*.log", "All files (*)" gives "*.*", and a filter with no trailing parentheses is split
// at its spaces as it stands.
std::vector<FileType> fileTypes(const QStringList &filters)
{
    static const QRegularExpression patternsAtEnd(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    std::vector<FileType> found;
    for (const QString &filter : filters) {
        const QRegularExpressionMatch match = patternsAtEnd.match(filter);
        QStringList patterns =
            (match.hasMatch() ? match.captured(1) : filter).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (QString &pattern : patterns) {
            if (pattern == QLatin1String("*"))
                pattern = QStringLiteral("*.*");
        }
        found.push_back({filter, patterns.join(QLatin1Char(';'))});
    }
    return found;
}

}  // namespace

std::optional<QString> windowsFileDialog(QWidget *owner, const FileDialogRequest &request)
{
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return std::nullopt;
    Com<IFileDialog> dialog;
    const bool save = request.mode == FileDialogRequest::Mode::Save;
    if (FAILED(::CoCreateInstance(save ? CLSID_FileSaveDialog : CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_IFileDialog, reinterpret_cast<void **>(dialog.out()))))
        return std::nullopt;

    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    // Files alone, and the program's working folder left where it is (Create writes there).
    options |= FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR | FOS_PATHMUSTEXIST;
    if (save) {
        // Cleared first so the overwrite prompt appears only when the request asks for it,
        // whatever the default options held.
        options &= ~FOS_OVERWRITEPROMPT;
        if (request.confirmOverwrite)
            options |= FOS_OVERWRITEPROMPT;
    } else {
        options |= FOS_FILEMUSTEXIST;
    }
    dialog->SetOptions(options);
    dialog->SetTitle(wide(request.title));

    // Kept in a named vector because the filter specs built below point into its strings.
    const std::vector<FileType> offered = fileTypes(request.filters);
    std::vector<COMDLG_FILTERSPEC> types;
    for (const FileType &type : offered)
        types.push_back({wide(type.name), wide(type.patterns)});
    if (!types.empty()) {
        dialog->SetFileTypes(UINT(types.size()), types.data());
        // The index counts from 1, so this selects the first filter.
        dialog->SetFileTypeIndex(1);
    }
    if (!request.defaultSuffix.isEmpty())
        dialog->SetDefaultExtension(wide(request.defaultSuffix));
    if (!request.fileName.isEmpty())
        dialog->SetFileName(wide(request.fileName));
    if (!request.folder.isEmpty()) {
        Com<IShellItem> folder;
        const QString native = QDir::toNativeSeparators(QDir::cleanPath(request.folder));
        // If the shell cannot make an item of the cleaned, backslashed path, no folder is set and
        // the dialog starts where Windows chooses.
        if (SUCCEEDED(::SHCreateItemFromParsingName(wide(native), nullptr, IID_IShellItem,
                                                    reinterpret_cast<void **>(folder.out()))))
            dialog->SetFolder(folder.get());
    }

    QWidget *window = owner ? owner->window() : nullptr;
    // The top-level window of owner becomes the dialog's owner; with no owner the dialog has none.
    const HWND ownerWindow = window ? reinterpret_cast<HWND>(window->winId()) : nullptr;
    // An empty string rather than nullopt: the native dialog was available, so the caller must not
    // fall back to Qt's.
    if (FAILED(dialog->Show(ownerWindow)))
        return QString();  // Cancel, or a dialog that could not be shown: nothing chosen
    Com<IShellItem> chosen;
    wchar_t *path = nullptr;
    // The path is allocated by the shell and freed with CoTaskMemFree once it has been copied.
    if (FAILED(dialog->GetResult(chosen.out())) || FAILED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path)))
        return QString();
    const QString file = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    ::CoTaskMemFree(path);
    return file;
}

#else

std::optional<QString> windowsFileDialog(QWidget *, const FileDialogRequest &)
{
    return std::nullopt;
}

#endif

}  // namespace padrune::ui
