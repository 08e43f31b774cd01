#pragma once

#include "twips.h"

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QValidator;
class QWidget;
class QGroupBox;

namespace padrune::ui {

// The background of every window, label and text box.
inline const QColor kLightGrey(192, 192, 192);

// The typefaces the windows were designed with. Each maps to its nearest installed face:
// Liberation Sans and Liberation Mono are metric twins of Arial and Courier New, so text
// takes the space the layout in twips expects.
enum class Face { Arial, MsSansSerif, CourierNew };

struct FontSpec {
    Face face = Face::MsSansSerif;
    qreal points = 8.25;
    bool bold = false;
    bool italic = false;
};

QFont makeFont(const FontSpec &style);

// Builders for the controls of a window. Each control gets its name as objectName and its
// place in twips on the parent (a window's client area).
QLabel *addLabel(QWidget *parent, const QString &name, const TwipsRect &rect, const QString &caption,
                 const FontSpec &font, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);

// A single-line text box with a maximum length, on the light grey of the windows.
QLineEdit *addTextBox(QWidget *parent, const QString &name, const TwipsRect &rect, int maxLength,
                      const FontSpec &font, Qt::Alignment alignment = Qt::AlignLeft);

QPushButton *addButton(QWidget *parent, const QString &name, const TwipsRect &rect,
                       const QString &caption, const FontSpec &font);

QRadioButton *addOptionButton(QWidget *parent, const QString &name, const TwipsRect &rect,
                              const QString &caption, const FontSpec &font);

QGroupBox *addFrame(QWidget *parent, const QString &name, const TwipsRect &rect, const QString &caption,
                    const FontSpec &font);

QListWidget *addListBox(QWidget *parent, const QString &name, const TwipsRect &rect, const FontSpec &font);

// Names a control for screen readers with the words a sighted user reads beside it: its
// caption, and where one caption serves a whole row of boxes, the caption of the box's column
// too ("Button Code, Rocker Up"). Runs of blanks read as one. A caption that belongs to this
// control alone also becomes its label (buddy), so assistive tools can tell which label names
// which box. The name is taken from the captions' texts as they are now: name the control
// again when a caption changes.
void nameAfterCaption(QWidget *control, QLabel *caption, const QLabel *column = nullptr);

}  // namespace padrune::ui
