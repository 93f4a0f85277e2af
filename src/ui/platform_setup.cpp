#include "platform_setup.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace recipe {

void declare_dpi_awareness() noexcept
{
#ifdef Q_OS_WIN
    // Looked up at run time: Shcore.dll and its SetProcessDpiAwareness exist from Windows 8.1 on.
    if (HMODULE shcore = LoadLibraryW(L"Shcore.dll")) {
        using SetAwareness = HRESULT(WINAPI *)(int);
        // Through void (*)(): GCC's -Wcast-function-type accepts that as the generic function type.
        const auto generic = reinterpret_cast<void (*)()>(GetProcAddress(shcore, "SetProcessDpiAwareness"));
        if (const auto set_awareness = reinterpret_cast<SetAwareness>(generic))
            set_awareness(1); // PROCESS_SYSTEM_DPI_AWARE
        FreeLibrary(shcore);
    }
#endif
}

void select_plain_style() noexcept
{
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
}

} // namespace recipe
