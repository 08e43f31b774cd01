// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>
#include <QTemporaryFile>

namespace padrune::test {

// What the program says on standard error while it lives goes to a file of its own, for the
// test to read; then standard error is what it was.
class CapturedStandardError {
public:
    CapturedStandardError();
    ~CapturedStandardError();
    CapturedStandardError(const CapturedStandardError &) = delete;
    CapturedStandardError &operator=(const CapturedStandardError &) = delete;

    // The lines said so far, each without its line end.
    QStringList lines();

private:
    QTemporaryFile file_;
    int saved_ = -1;
};

}  // namespace padrune::test
