/*
 * Gives the Win32 suites an application object to test, a message pump with a time limit and a way
 * to replace a system function. PumpUntil tests its condition, sleeps on the thread's message
 * queue and drains it through PumpPending, where the widget set sees a message before its window
 * does. AnswerImport stands apart from both: it walks the executable's import table in memory and
 * swaps one function pointer, so only calls made through that table are affected.
 */
#include "Win32Suite.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace win32suite {

Win32Program::Win32Program()
    : Application(std::make_unique<ui::TApplication>(std::make_unique<ui::win32::Win32Widgetset>()))
{
    Application->SetTitle("Grübelcheck");
}

Win32Program::~Win32Program() = default;

bool PumpUntil(const std::function<bool()>& done, int milliseconds)
{
    // Fixed once, so time spent handling messages counts against the limit too.
    const ULONGLONG deadline = GetTickCount64() + ULONGLONG(milliseconds);
    while (!done()) {
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline)
            return false;
        // The check above keeps `deadline - now` above zero. MWMO_INPUTAVAILABLE makes the wait
        // return for messages that are queued but were already seen; without it the thread could
        // sleep on them.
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

void* AnswerImport(const char* function, const void* answer, const char* libraryName)
{
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(
        base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const auto& imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         library->Name; ++library) {
        if (_stricmp(reinterpret_cast<const char*>(base + library->Name), libraryName) != 0)
            continue;
        // Two parallel arrays: the first keeps the names, the second holds the addresses the
        // loader filled in, so both step together.
        auto* name = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + library->OriginalFirstThunk);
        auto* entry = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
        for (; name->u1.AddressOfData; ++name, ++entry) {
            // An import by ordinal has no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal))
                continue;
            const auto* named = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + name->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(named->Name), function) != 0)
                continue;
            void* before = reinterpret_cast<void*>(entry->u1.Function);
            DWORD was = 0;
            // The table's page may be read-only, so it is made writable for the one store and then
            // given its old protection back.
            VirtualProtect(&entry->u1.Function, sizeof entry->u1.Function, PAGE_READWRITE, &was);
            entry->u1.Function = reinterpret_cast<ULONG_PTR>(answer);
            VirtualProtect(&entry->u1.Function, sizeof entry->u1.Function, was, &was);
            return before;
        }
    }
    throw std::runtime_error(std::string("no import of ") + function + " from " + libraryName);
}

} // namespace win32suite
