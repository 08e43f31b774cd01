// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

class QImage;

namespace padrune::card {

// The picture as a PNG file's bytes, its dots per metre kept; empty where it could not be
// encoded.
QByteArray pngBytes(const QImage &image);

}  // namespace padrune::card
