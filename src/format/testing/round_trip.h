// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/programming_store.h"

#include <QByteArray>
#include <QStringView>

// What the tests and the fuzzers check the format with; the program itself needs none of it.
namespace padrune::adv::testing {

// The store with only what its ADV file carries: what reading the written file gives back.
ProgrammingStore carriedFields(const ProgrammingStore &store);

// The bytes of the text in the code page; empty where the converter fails.
QByteArray encode(QStringView text);

// Makes the code page functions use another converter while it lives: a name the system does
// not know runs the program as on a Qt built without windows-1252.
class ConverterOverride {
public:
    explicit ConverterOverride(const char *converterName);
    ~ConverterOverride();
    ConverterOverride(const ConverterOverride &) = delete;
    ConverterOverride &operator=(const ConverterOverride &) = delete;

private:
    const char *previous_;
};

}  // namespace padrune::adv::testing
