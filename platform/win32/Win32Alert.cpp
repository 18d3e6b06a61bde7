// What is native about the layer's message box (platform/MessageBox.h) in Win32: the system's
// font of boxes, and telling assistive technology that the box's window is an alert (Dynamic
// Annotation of the window's client object: its role, name and description). The COM library
// that annotates is loaded when the first box opens, not when the program starts.

#include "Win32Parts.h"
#include "Win32Widgetset.h"

#include <oleacc.h>

#include <cstdlib>
#include <string>

namespace ui::win32 {

TFont Win32Widgetset::MessageFont() const
{
    static std::string face;
    const LOGFONTW font = NonClientMetrics(96).lfMessageFont;
    const int length = WideCharToMultiByte(CP_UTF8, 0, font.lfFaceName, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1 || font.lfHeight == 0)
        return TWidgetset::MessageFont();
    face.assign(std::size_t(length - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, font.lfFaceName, -1, face.data(), length, nullptr, nullptr);
    return { .Name = face.c_str(), .Height = std::abs(font.lfHeight), .Color = clWindowText };
}

namespace {

// The annotation service's class and interface, and the properties annotated, as oleacc.h
// numbers them (defined here: the program links no oleacc, which COM loads when a box opens).
constexpr CLSID ServicesClass {
    0xb5f8350b, 0x0548, 0x48b1, { 0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7 }
};
constexpr IID ServicesInterface {
    0x6e26e776, 0x04f0, 0x495d, { 0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69 }
};
constexpr MSAAPROPID Role { 0xcb905ff2, 0x7bd1, 0x4c05, { 0xb3, 0xc8, 0xe6, 0xc2, 0x41, 0x36, 0x4d, 0x70 } };
constexpr MSAAPROPID Name { 0x608d3df8, 0x8128, 0x4aa7, { 0xa4, 0x28, 0xf5, 0x5e, 0x49, 0x26, 0x72, 0x91 } };
constexpr MSAAPROPID Description {
    0x4d48dfe4, 0xbd3f, 0x491f, { 0xa6, 0x48, 0x49, 0x2d, 0x6f, 0x20, 0xc5, 0x88 }
};
constexpr MSAAPROPID AlertProperties[] { Role, Name, Description };

// The annotation service, made once: null where the system has none.
IAccPropServices* Annotations()
{
    static IAccPropServices* const services = []() -> IAccPropServices* {
        HMODULE ole = LoadLibraryW(L"ole32.dll");
        const auto initialize = reinterpret_cast<HRESULT(WINAPI*)(void*, DWORD)>(
            reinterpret_cast<void*>(GetProcAddress(ole, "CoInitializeEx")));
        const auto create = reinterpret_cast<HRESULT(WINAPI*)(REFCLSID, IUnknown*, DWORD, REFIID, void**)>(
            reinterpret_cast<void*>(GetProcAddress(ole, "CoCreateInstance")));
        IAccPropServices* made = nullptr;
        if (initialize && create
            && SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))
            && FAILED(create(ServicesClass, nullptr, CLSCTX_INPROC_SERVER, ServicesInterface,
                             reinterpret_cast<void**>(&made))))
            made = nullptr;
        return made;
    }();
    return services;
}

} // namespace

bool AnnotateAlert(HWND window, const std::wstring& name, const std::wstring& description)
{
    IAccPropServices* services = Annotations();
    if (!services)
        return false;
    VARIANT role {};
    role.vt = VT_I4;
    role.lVal = ROLE_SYSTEM_ALERT;
    services->SetHwndProp(window, DWORD(OBJID_CLIENT), CHILDID_SELF, Role, role);
    services->SetHwndPropStr(window, DWORD(OBJID_CLIENT), CHILDID_SELF, Name, name.c_str());
    services->SetHwndPropStr(window, DWORD(OBJID_CLIENT), CHILDID_SELF, Description, description.c_str());
    return true;
}

void ClearAlert(HWND window)
{
    if (IAccPropServices* services = Annotations())
        services->ClearHwndProps(window, DWORD(OBJID_CLIENT), CHILDID_SELF, AlertProperties,
                                 int(std::size(AlertProperties)));
}

} // namespace ui::win32
