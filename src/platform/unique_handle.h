// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <utility>

namespace padrune::platform {

// A Windows handle that is closed when it goes, on every path. Kept apart from <windows.h>, so
// that including it does not bring the system's macros along. Both of the system's "no handle"
// values (null, and INVALID_HANDLE_VALUE from CreateFileW) count as none.
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(void *handle) { reset(handle); }
    ~UniqueHandle() { reset(); }
    UniqueHandle(UniqueHandle &&other) noexcept : handle_(other.release()) {}
    UniqueHandle &operator=(UniqueHandle &&other) noexcept
    {
        reset(other.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle &) = delete;
    UniqueHandle &operator=(const UniqueHandle &) = delete;

    void *get() const { return handle_; }
    bool valid() const { return handle_ != nullptr; }
    explicit operator bool() const { return valid(); }
    void *release() { return std::exchange(handle_, nullptr); }
    void reset(void *handle = nullptr);

private:
    void *handle_ = nullptr;
};

}  // namespace padrune::platform
