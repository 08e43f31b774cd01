// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// Text to and from the bytes of an 8-bit code page, by the system's own converter: on Linux
// Qt's, which comes with its ICU support; on Windows the system's (its Qt has no ICU). The code
// page is named as the Internet names it, "windows-1252". Nothing is decided here about what a
// value may hold: adv::tryEncode and adv::canEncode do that, the same on both systems.
namespace padrune::platform {

// Whether the system converts text to and from the named code page.
bool hasCodePage(const char *name);

// One byte for each character the code page holds. Characters it lacks must be replaced by the
// caller first: each system would put its own byte for them. Nothing where the code page is
// unknown or the converter fails.
std::optional<QByteArray> encodeToCodePage(const char *name, QStringView text);

// One character for each byte; nothing where the code page is unknown or a byte has no
// character in it.
std::optional<QString> decodeFromCodePage(const char *name, QByteArrayView bytes);

}  // namespace padrune::platform
