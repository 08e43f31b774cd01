// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>

#include <functional>

namespace padrune::ui {

// Holds one window of the program, created on first touch: the first get() builds it and runs
// its load handling before the caller's show or control access takes effect. After the window
// is unloaded the next touch creates a fresh one.
template <class T>
class FormSlot {
public:
    using Factory = std::function<T *()>;

    explicit FormSlot(Factory factory) : factory_(std::move(factory)) {}
    ~FormSlot() { delete form_.data(); }
    FormSlot(const FormSlot &) = delete;
    FormSlot &operator=(const FormSlot &) = delete;

    T &get()
    {
        if (!loaded()) {
            form_ = factory_();
            form_->load();
        }
        return *form_;
    }
    T *operator->() { return &get(); }

    // The window if it exists, without creating it.
    T *ifLoaded() const { return loaded() ? form_.data() : nullptr; }
    bool loaded() const { return form_ && !form_->isUnloaded(); }

    void unload()
    {
        if (T *form = ifLoaded())
            form->unload();
    }

private:
    Factory factory_;
    QPointer<T> form_;
};

}  // namespace padrune::ui
