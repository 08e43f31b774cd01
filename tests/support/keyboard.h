#pragma once

#include <QString>

class QWidget;

namespace padrune::test {

// Types the text into the widget key by key, any character included (QTest's key clicks
// only know ASCII).
void typeText(QWidget *widget, const QString &text);

}  // namespace padrune::test
