// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "handover.h"

#include "platform/file_name.h"

namespace padrune::platform::detail {

QByteArray handedOverName(const QByteArray &message, bool *complete)
{
    const QByteArrayView greeting(kHandoverGreeting);
    const qsizetype end = message.indexOf('\0');
    // Anything that does not begin as a handover is refused at once, whatever follows.
    const bool greets =
        message.size() >= greeting.size() ? message.startsWith(greeting) : greeting.startsWith(QByteArrayView(message));
    *complete = !greets || end >= 0 || message.size() > greeting.size() + kMaxHandedOverName;
    if (!greets || end < 0 || end != message.size() - 1 || end < greeting.size())
        return {};
    const QByteArray name = message.mid(greeting.size(), end - greeting.size());
    return isAbsoluteFileName(name) ? name : QByteArray();
}

}  // namespace padrune::platform::detail
