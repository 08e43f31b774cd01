// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms.h"

#include "form.h"
#include "help_engine.h"

#include <QEventLoop>

namespace padrune::ui {

Forms::Forms(Dialogs &dialogs, HelpEngine &help) : dialogs_(dialogs), help_(help)
{}

void Forms::activate(Form *form)
{
    // Returning early when this form is already active keeps activated from being emitted a second
    // time for the same form.
    if (active_ == form)
        return;
    active_ = form;
    // lastActive_ is never cleared by deactivate, so commandForm can still find the window a
    // command started in after that window hides itself.
    lastActive_ = form;
    Q_EMIT form->activated();
}

void Forms::deactivate(Form *form)
{
    if (active_ == form)
        active_ = nullptr;
}

void Forms::showContextHelp(const Form &form)
{
    showContextHelp(&form);
}

void Forms::showContextHelp(const Form *form)
{
    showHelpTopic(form ? form->helpTopic() : QString());
}

void Forms::showHelpTopic(const QString &topic) const
{
    if (applicationHelpFile_.isEmpty())
        return;
    if (topic.isEmpty())
        help_.request(applicationHelpFile_, kHelpContents);
    else
        help_.request(applicationHelpFile_, kHelpContext, topic);
}

void Forms::runModal(Form &form)
{
    // The hook may hide, unload or even delete the form, and the guard turns null if the form is
    // destroyed; it is checked first so the form is not touched after that.
    const QPointer<Form> guard(&form);
    if (modalHook_)
        modalHook_(form);
    if (!guard || form.isUnloaded() || !form.isVisible())
        return;
    // A nested event loop blocks the caller until the form emits formHidden, which quits the loop
    // and lets runModal return.
    QEventLoop loop;
    QObject::connect(&form, &Form::formHidden, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::DialogExec);
}

}  // namespace padrune::ui
