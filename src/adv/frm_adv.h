#pragma once

#include "ui/form.h"

class QListWidget;
class QPushButton;

namespace padrune {

// The viewer of the written ADV file. Its load reads the file back from disk, so it lists
// exactly what was written; each Create builds a new one.
class FrmADV : public ui::Form {
    Q_OBJECT
public:
    explicit FrmADV(ui::Forms &forms);

    QListWidget *lstADV;
    QPushButton *Command2;

    // Whether the load could not read the file, and why; the list is then empty.
    bool readFailed() const { return readFailed_; }
    QString readError() const { return readError_; }

    void Command2_Click();

protected:
    void onLoad() override;

private:
    bool readFailed_ = false;
    QString readError_;
};

// The Create command of both editors: write the file, say so, then show the viewer modally.
// A write or read that fails is reported instead; the store is never changed.
namespace ui {
class Dialogs;
template <class T>
class FormSlot;
}  // namespace ui
struct ProgrammingStore;

void createADVFile(const ProgrammingStore &store, ui::Dialogs &dialogs, ui::FormSlot<FrmADV> &viewer);

}  // namespace padrune
