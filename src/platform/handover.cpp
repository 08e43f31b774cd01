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

QByteArray refusalAnswer(const QString &reason)
{
    QString line = reason.simplified();
    QByteArray answer = kHandoverRefused + line.toUtf8();
    // Cut where a character begins, so that what is left is still text.
    const qsizetype room = kMaxHandoverAnswer - 1;
    if (answer.size() > room) {
        qsizetype end = room;
        while (end > 0 && (answer[end] & 0xC0) == 0x80)
            --end;
        answer.truncate(end);
    }
    return answer + '\n';
}

HandoverAnswer handoverAnswer(const QByteArray &received)
{
    const QByteArrayView taken(kHandoverTaken);
    const QByteArrayView refused(kHandoverRefused);
    const qsizetype end = received.indexOf('\n');
    if (end < 0) {
        // What may still become an answer is waited for; anything else is no answer.
        const bool mayBe = received.size() < kMaxHandoverAnswer &&
                           (taken.startsWith(QByteArrayView(received)) ||
                            refused.startsWith(QByteArrayView(received)) || received.startsWith(refused));
        return {mayBe ? HandoverAnswer::Kind::NotYetComplete : HandoverAnswer::Kind::Nonsense, {}};
    }
    if (received == taken)
        return {HandoverAnswer::Kind::Taken, {}};
    if (received.startsWith(refused) && end == received.size() - 1)
        return {HandoverAnswer::Kind::Refused, QString::fromUtf8(received.mid(refused.size(), end - refused.size()))};
    return {HandoverAnswer::Kind::Nonsense, {}};
}

}  // namespace padrune::platform::detail
