#include "Win32Suite.h"

namespace win32suite {

Win32Program::Win32Program()
    : Application(std::make_unique<ui::TApplication>(std::make_unique<ui::win32::Win32Widgetset>()))
{
    Application->SetTitle("Grübelcheck");
}

Win32Program::~Win32Program() = default;

bool PumpUntil(const std::function<bool()>& done, int milliseconds)
{
    const ULONGLONG deadline = GetTickCount64() + ULONGLONG(milliseconds);
    while (!done()) {
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline)
            return false;
        MsgWaitForMultipleObjectsEx(0, nullptr, DWORD(deadline - now), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        PumpPending();
    }
    return true;
}

void PumpPending()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (!ui::win32::Intercept(message))
            DispatchMessageW(&message);
    }
}

} // namespace win32suite
