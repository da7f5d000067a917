#include "platform_startup.h"

#include <QtGlobal>

#include <cstdio>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

// Qt's switch for reading a file's access list, not only its read-only
// attribute, when asked whether the user can write it.
extern Q_CORE_EXPORT int qt_ntfs_permission_lookup;

namespace {

bool HasStandardHandle(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

} // namespace

void ConnectToCallersConsole()
{
    // Output sent to a file or a pipe already has somewhere to go.
    const bool output = HasStandardHandle(STD_OUTPUT_HANDLE);
    const bool errors = HasStandardHandle(STD_ERROR_HANDLE);
    if (!(output && errors) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (!output)
            std::freopen("CONOUT$", "w", stdout);
        if (!errors)
            std::freopen("CONOUT$", "w", stderr);
    }
    // The same bytes as on Linux: text mode would end each line in CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

std::future<void> PreparePlatform()
{
    // A folder under Program Files has no read-only attribute, yet an
    // ordinary user cannot write there; Save to File's start folder and its
    // messages ask the access list.
    ++qt_ntfs_permission_lookup;
    // Windows' font service answers the first font request itself.
    std::promise<void> ready;
    ready.set_value();
    return ready.get_future();
}
