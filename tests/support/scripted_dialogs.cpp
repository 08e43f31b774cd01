#include "scripted_dialogs.h"

namespace padrune::test {

void ScriptedDialogs::messageBox(const QString &text, ui::MessageIcon icon)
{
    shown.push_back({ShownBox::Kind::Message, text, icon, {}});
    if (whileOpen)
        whileOpen(shown.back());
    if (real)
        real->messageBox(text, icon);
}

QString ScriptedDialogs::inputBox(const QString &prompt, const QString &title)
{
    shown.push_back({ShownBox::Kind::Input, prompt, ui::MessageIcon::None, title});
    if (whileOpen)
        whileOpen(shown.back());
    if (inputs.empty())
        return QString();
    const std::optional<QString> answer = inputs.front();
    inputs.pop_front();
    return answer.value_or(QString());
}

QStringList ScriptedDialogs::messageTexts() const
{
    QStringList texts;
    for (const ShownBox &box : shown) {
        if (box.kind == ShownBox::Kind::Message)
            texts.append(box.text);
    }
    return texts;
}

}  // namespace padrune::test
