// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "unique_handle.h"

#include <windows.h>

namespace padrune::platform {

void UniqueHandle::reset(void *handle)
{
    if (handle_)
        ::CloseHandle(handle_);
    handle_ = handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

}  // namespace padrune::platform
