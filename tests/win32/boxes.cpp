// The message box in the real Win32 widget set, where it is native: the sound it makes as it
// shows, what assistive technology reads of it, and the monitor it opens on, at that monitor's
// density. Windows tells a program its monitors and their densities; under Wine there is one
// monitor of the prefix's density, so the suite answers those look-ups itself, as Windows does
// with a second monitor beside the first.

#include "Win32Suite.h"

#include "platform/Form.h"
#include "platform/Modality.h"
#include "platform/win32/Win32Parts.h"

#include <oleacc.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#undef MessageBox // the layer's, not the system's

using namespace ui;

namespace {

// The annotation test spells the same words out as wide literals, so the two must change together.
const char* const Text = "Diese Taste tut leider nicht!";

// This place lies on the real screen. AnswerMonitorFromWindow puts the opener on the second
// monitor by its handle, not by its position.
const TFormDesign OpenerDesign {
    .Name = "Opener",
    .Caption = "Test",
    .Left = 100,
    .Top = 80,
    .ClientWidth = 300,
    .ClientHeight = 200,
    .BorderStyle = bsSingle,
    .Font = { .Name = "MS Sans Serif", .Height = 11 },
};

class TOpener : public TForm {
public:
    TOpener()
        : TForm(OpenerDesign, {})
    {
    }
};

// The opener's window, while it shows.
HWND g_opener = nullptr;

// Shows the opener, opens a box of these buttons over it and runs `look` on the box's window
// while it is open; then closes it.
void WithBox(win32suite::Win32Program& program, TMsgButtons buttons, const std::function<void(HWND)>& look,
             const char* text = Text)
{
    TOpener* opener = nullptr;
    program.Application->CreateForm(opener);
    opener->Show();
    // The handle is read from the thread's active window, so the opener has to be active first. It
    // must be stored before the box opens, as the monitor answers compare windows with g_opener.
    CHECK(win32suite::PumpUntil([] { return GetActiveWindow() != nullptr; }), "the opener shows");
    g_opener = GetActiveWindow();
    const TModalRuns& runs = program.Application->ModalRuns();
    bool looked = false;
    // Queued before MessageBox is called, because that call returns only once the box is closed;
    // the function runs while the call is in progress. It captures locals by reference, which
    // works because this frame is still alive then.
    program.Application->Widgetset().Post([&] {
        HWND box = win32::WindowOf(runs.Innermost());
        // An empty update region means the box has also painted itself, so `look` does not see it
        // half shown. GetUpdateRect is only asked here; FALSE keeps it from erasing the
        // background.
        CHECK(win32suite::PumpUntil(
                  [box] { return IsWindowVisible(box) && !GetUpdateRect(box, nullptr, FALSE); }),
              "the box is open");
        look(box);
        looked = true;
        // Closing the box is what lets the MessageBox call below return.
        SendMessageW(box, WM_CLOSE, 0, 0);
    });
    program.Application->MessageBox(text, buttons);
    // Without this, a box that closed before the queued function ran would pass with none of its
    // checks made.
    CHECK(looked, "the box was looked at");
}

std::vector<UINT> g_beeps;
// Takes the place of MessageBeep: it notes the kind of sound in order of the calls and reports
// success, but plays nothing.
BOOL WINAPI RecordBeep(UINT kind)
{
    g_beeps.push_back(kind);
    return TRUE;
}

// What the program tells assistive technology of its windows, as the system's annotation
// service (IAccPropServices) hears it. Wine's service hears nothing (its methods are stubs), and
// its accessible objects of a window cannot be read back, so the suite hears it in its place:
// registered in the process as the service's class, which the program makes it from.
struct TAnnotation {
    // Object and Child hold the ids from the latest call that set a property for the window.
    DWORD Object = 0;
    DWORD Child = 0;
    // Stays VT_EMPTY until a role is told, so the test's check for VT_I4 also catches a role that
    // was not set.
    VARIANT Role {};
    std::wstring Name;
    std::wstring Description;
    int Cleared = 0; // properties cleared
};
// An entry appears when a window is first mentioned, so the size of the map is the number of
// windows the program has annotated or cleared.
std::map<HWND, TAnnotation> g_annotations;

// One object is both the class factory and the service it makes, so creating an instance just
// hands out its other interface. What it hears goes into g_annotations, not into the object.
class TAnnotations final : public IAccPropServices, public IClassFactory {
public:
    // IUnknown, for both: the object lives as long as the suite.
    HRESULT WINAPI QueryInterface(REFIID id, void** object) override
    {
        // Both bases derive from IUnknown, so a direct cast to it would be ambiguous. Going
        // through IClassFactory each time also gives the same IUnknown pointer on each request,
        // which COM uses to tell objects apart.
        if (id == __uuidof(IUnknown) || id == __uuidof(IClassFactory))
            *object = static_cast<IClassFactory*>(this);
        else if (id == IID_IAccPropServices)
            *object = static_cast<IAccPropServices*>(this);
        else
            return *object = nullptr, E_NOINTERFACE;
        return S_OK;
    }
    // Constant counts: the object is a static of the test that registers it, so no Release may
    // destroy it.
    ULONG WINAPI AddRef() override { return 2; }
    ULONG WINAPI Release() override { return 1; }

    // IClassFactory
    HRESULT WINAPI CreateInstance(IUnknown* outer, REFIID id, void** object) override
    {
        // Aggregation is refused; otherwise the caller gets this same object, by the interface it
        // asks for.
        return outer ? CLASS_E_NOAGGREGATION : QueryInterface(id, object);
    }
    HRESULT WINAPI LockServer(BOOL) override { return S_OK; }

    // IAccPropServices: what the program tells of its windows.
    HRESULT WINAPI SetHwndProp(HWND window, DWORD object, DWORD child, MSAAPROPID property,
                               VARIANT value) override
    {
        // Done before the property is looked at, so the window and its ids are recorded for
        // properties other than the role as well.
        TAnnotation& annotation = Annotation(window, object, child);
        if (property == PROPID_ACC_ROLE)
            annotation.Role = value;
        return S_OK;
    }
    HRESULT WINAPI SetHwndPropStr(HWND window, DWORD object, DWORD child, MSAAPROPID property,
                                  LPCWSTR text) override
    {
        // The strings are copied into the annotation, so the caller's buffer need not outlive the
        // call.
        TAnnotation& annotation = Annotation(window, object, child);
        if (property == PROPID_ACC_NAME)
            annotation.Name = text;
        if (property == PROPID_ACC_DESCRIPTION)
            annotation.Description = text;
        return S_OK;
    }
    HRESULT WINAPI ClearHwndProps(HWND window, DWORD, DWORD, const MSAAPROPID* properties, int count) override
    {
        // Counts properties, not calls: one call that clears role, name and description adds 3, as
        // do three calls with one each. Other properties are ignored.
        for (int place = 0; place < count; ++place)
            if (properties[place] == PROPID_ACC_ROLE || properties[place] == PROPID_ACC_NAME
                || properties[place] == PROPID_ACC_DESCRIPTION)
                ++g_annotations[window].Cleared;
        return S_OK;
    }
    // Nothing else the program asks for.
    HRESULT WINAPI SetPropValue(const BYTE*, DWORD, MSAAPROPID, VARIANT) override { return E_NOTIMPL; }
    HRESULT WINAPI SetPropServer(const BYTE*, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                 AnnoScope) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ClearProps(const BYTE*, DWORD, const MSAAPROPID*, int) override { return E_NOTIMPL; }
    HRESULT WINAPI SetHwndPropServer(HWND, DWORD, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                     AnnoScope) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ComposeHwndIdentityString(HWND, DWORD, DWORD, BYTE**, DWORD*) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI DecomposeHwndIdentityString(const BYTE*, DWORD, HWND*, DWORD*, DWORD*) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override { return E_NOTIMPL; }
    HRESULT WINAPI SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT WINAPI SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                      AnnoScope) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ClearHmenuProps(HMENU, DWORD, const MSAAPROPID*, int) override { return E_NOTIMPL; }
    HRESULT WINAPI ComposeHmenuIdentityString(HMENU, DWORD, BYTE**, DWORD*) override { return E_NOTIMPL; }
    HRESULT WINAPI DecomposeHmenuIdentityString(const BYTE*, DWORD, HMENU*, DWORD*) override
    {
        return E_NOTIMPL;
    }

private:
    // Finds the window's entry or makes it, and overwrites its ids with those of this call.
    static TAnnotation& Annotation(HWND window, DWORD object, DWORD child)
    {
        TAnnotation& annotation = g_annotations[window];
        annotation.Object = object;
        annotation.Child = child;
        return annotation;
    }
};

// A second monitor to the right of the screen, its task bar at its top, at a density of the
// row's: the window the suite puts there (the opener), and any window that lies there.
constexpr LONG SecondLeft = 4000;
// A made-up handle that the system does not know. AnswerMonitorInfo has to recognise it before the
// real look-up would be asked about it.
const auto SecondMonitor = reinterpret_cast<HMONITOR>(ULONG_PTR(0x5EC0));
// The 40 pixels kept free at the top tell the work area from the monitor: its centre is at (40 +
// 1024) / 2 = 532, the monitor's at 512. A box centred on the whole monitor would be 20 pixels off
// and fail.
RECT g_secondWork { SecondLeft, 40, SecondLeft + 1280, 1024 };
int g_secondDpi = 96;

// What the import entries held before AnswerMonitors replaced them; the answers below pass on to
// these what does not concern the second monitor.
decltype(&MonitorFromWindow) g_monitorFromWindow = nullptr;
decltype(&GetMonitorInfoW) g_monitorInfo = nullptr;

HMONITOR WINAPI AnswerMonitorFromWindow(HWND window, DWORD flags)
{
    RECT place {};
    GetWindowRect(window, &place);
    // The opener counts by its handle, other windows by their horizontal centre. A window from
    // 3900 to 4200 has its centre at 4050, past 4000, and so lies on the second monitor although
    // its left edge does not.
    if (window == g_opener || (place.left + place.right) / 2 >= SecondLeft)
        return SecondMonitor;
    return g_monitorFromWindow(window, flags);
}

BOOL WINAPI AnswerMonitorInfo(HMONITOR monitor, LPMONITORINFO info)
{
    if (monitor != SecondMonitor)
        return g_monitorInfo(monitor, info);
    info->rcMonitor = { SecondLeft, 0, SecondLeft + 1280, 1024 };
    info->rcWork = g_secondWork;
    // Without MONITORINFOF_PRIMARY: this is not the primary monitor.
    info->dwFlags = 0;
    return TRUE;
}

UINT WINAPI AnswerDpiForWindow(HWND window)
{
    // Derived from the monitor answer, so that a window's monitor and its density cannot disagree.
    // Windows elsewhere get 96.
    return AnswerMonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY) == SecondMonitor ? UINT(g_secondDpi)
                                                                                      : 96;
}

using LookUp = FARPROC(WINAPI*)(HMODULE, LPCSTR);
// GetDpiForWindow is answered at GetProcAddress, where its address is asked for by name, rather
// than at an import entry of its own.
LookUp g_lookUp = nullptr;
FARPROC WINAPI AnswerLookUp(HMODULE module, LPCSTR name)
{
    // GetProcAddress also takes an ordinal in place of the name, as a value of at most 0xFFFF.
    // That is no pointer, and strcmp must not read through it.
    if (reinterpret_cast<ULONG_PTR>(name) > 0xFFFF && std::strcmp(name, "GetDpiForWindow") == 0)
        return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&AnswerDpiForWindow));
    return g_lookUp(module, name);
}

} // namespace

TEST_CASE("a box sounds once as it shows, as the system's box without an icon does")
{
    // The entry stays replaced for the rest of the process, so once is enough for both rows.
    win32suite::AnswerImport("MessageBeep", reinterpret_cast<const void*>(&RecordBeep));
    const struct {
        const char* row;
        TMsgButtons buttons;
    } rows[] = { { "OK", mbOK }, { "Ja and Nein", mbYesNo } };
    for (const auto& row : rows) {
        win32suite::Win32Program program;
        // The list is global and still holds the previous row's sound.
        g_beeps.clear();
        std::vector<UINT> beepsWhileOpen;
        // A copy taken while the box is open. Comparing it with the list after WithBox has
        // returned separates the sound of showing from one made on closing: 1 and 1 means closing
        // was silent.
        WithBox(program, row.buttons, [&](HWND) { beepsWhileOpen = g_beeps; });
        CHECK_EQ(beepsWhileOpen.size(), std::size_t(1), row.row);
        // The test for empty comes first, as front() of an empty vector is undefined.
        CHECK(!beepsWhileOpen.empty() && beepsWhileOpen.front() == MB_OK, std::string(row.row) + ": MB_OK");
        CHECK_EQ(g_beeps.size(), std::size_t(1), std::string(row.row) + ": no sound as it closes");
    }
}

TEST_CASE("a box holds its text and tells assistive technology it is an alert, named by its title, its "
          "text its description")
{
    // Static, so that it outlives the program object and whatever interface pointers that holds.
    static TAnnotations annotations;
    // COM has to be initialised on this thread before a class object can be registered.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    DWORD registration = 0;
    // Registered before the program is made, so that the service is already in place whenever the
    // program asks for it. REGCLS_MULTIPLEUSE lets one registration serve repeated requests.
    CHECK(SUCCEEDED(CoRegisterClassObject(CLSID_AccPropServices, static_cast<IClassFactory*>(&annotations),
                                          CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &registration)),
          "the suite hears the annotations");
    win32suite::Win32Program program;
    HWND shown = nullptr;
    WithBox(program, mbYesNo, [&](HWND box) {
        // Kept only as a key into g_annotations; by the time it is used again the window is gone.
        shown = box;
        wchar_t text[64] {};
        GetWindowTextW(FindWindowExW(box, nullptr, L"STATIC", nullptr), text, 64);
        CHECK(std::wstring(text) == L"Diese Taste tut leider nicht!", "the STATIC holds the text");
        // Has to come before the look-up by [] below, which would add a missing entry and make
        // this check pass for a box that was not annotated.
        CHECK_EQ(g_annotations.count(box), std::size_t(1), "the box is annotated");
        const TAnnotation& annotation = g_annotations[box];
        CHECK(annotation.Object == DWORD(OBJID_CLIENT) && annotation.Child == CHILDID_SELF,
              "the box's client object is annotated");
        CHECK(annotation.Role.vt == VT_I4 && annotation.Role.lVal == ROLE_SYSTEM_ALERT,
              "its role is an alert's");
        CHECK(annotation.Name == L"Grübelcheck", "its name is the title");
        CHECK(annotation.Description == L"Diese Taste tut leider nicht!", "its description is the text");
        CHECK_EQ(annotation.Cleared, 0, "nothing cleared while it shows");
    });
    // Role, name and description, each cleared once. Read after WithBox has returned, when the box
    // has closed.
    CHECK_EQ(g_annotations[shown].Cleared, 3, "the annotations cleared once the box is gone");
    // The opener was shown too, so it would be counted here if the program annotated it.
    CHECK_EQ(g_annotations.size(), std::size_t(1), "no other window is annotated");
    // Takes the class back from COM, so later requests no longer reach this object.
    CoRevokeClassObject(registration);
}

TEST_CASE("a box's STATIC shows the layer's lines as they are, as far apart as the layer counts them")
{
    win32suite::Win32Program program;
    WithBox(
        program, mbOK,
        [](HWND box) {
            HWND label = FindWindowExW(box, nullptr, L"STATIC", nullptr);
            // The mask keeps the STATIC's type and SS_NOPREFIX and drops unrelated bits, such as
            // those for being a visible child.
            CHECK_EQ(GetWindowLongPtrW(label, GWL_STYLE) & (SS_TYPEMASK | SS_NOPREFIX),
                     LONG_PTR(SS_LEFTNOWORDWRAP | SS_NOPREFIX), "no wrapping, no access keys");
            // The layer made the label as high as its lines, LineSpacing apart; the STATIC
            // draws them as DrawText does with its flags.
            wchar_t text[64] {};
            const int length = GetWindowTextW(label, text, 64);
            // A fresh device context has the system's default font, so the label's own must be
            // selected before anything is measured, and the previous one put back before the
            // context is released.
            HDC dc = GetDC(label);
            const HGDIOBJ previous
                = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
            // Only the height matters. Without DT_WORDBREAK the width of 1 wraps nothing, so the
            // newline alone breaks the text: with a line height of 13, two lines give a bottom of
            // 26.
            RECT drawn { 0, 0, 1, 0 };
            DrawTextW(dc, text, length, &drawn, DT_CALCRECT | DT_LEFT | DT_EXPANDTABS | DT_NOPREFIX);
            TEXTMETRICW metrics {};
            GetTextMetricsW(dc, &metrics);
            SelectObject(dc, previous);
            ReleaseDC(label, dc);
            RECT client;
            GetClientRect(label, &client);
            CHECK_EQ(int(drawn.bottom), 2 * int(metrics.tmHeight), "the STATIC draws two lines");
            CHECK_EQ(int(client.bottom), int(drawn.bottom), "the label is as high as the lines it draws");
        },
        "Zeile eins\nZeile zwei");
}

// Whether a window lies centred on the second monitor's work area, within a pixel; how it lies.
std::string Centred(HWND window)
{
    RECT place {};
    GetWindowRect(window, &place);
    // With the work area at 4000,40 to 5280,1024 the centre is 4640,532; a box from 4500,450 to
    // 4780,614 lies exactly there. The pixel of tolerance covers the halves lost when an odd sum
    // is divided.
    const bool centred
        = std::abs((place.left + place.right) / 2 - (g_secondWork.left + g_secondWork.right) / 2) <= 1
        && std::abs((place.top + place.bottom) / 2 - (g_secondWork.top + g_secondWork.bottom) / 2) <= 1;
    // Returned as text rather than a bool, so that a failed comparison reports where the window
    // lay.
    return centred ? "centred"
                   : "at " + std::to_string(place.left) + "," + std::to_string(place.top) + " to "
            + std::to_string(place.right) + "," + std::to_string(place.bottom);
}

// Puts the suite's answers into the import table and keeps what each entry held. GetProcAddress is
// imported from kernel32.dll, so its library has to be named.
void AnswerMonitors()
{
    g_monitorFromWindow = reinterpret_cast<decltype(&MonitorFromWindow)>(win32suite::AnswerImport(
        "MonitorFromWindow", reinterpret_cast<const void*>(&AnswerMonitorFromWindow)));
    g_monitorInfo = reinterpret_cast<decltype(&GetMonitorInfoW)>(
        win32suite::AnswerImport("GetMonitorInfoW", reinterpret_cast<const void*>(&AnswerMonitorInfo)));
    g_lookUp = reinterpret_cast<LookUp>(win32suite::AnswerImport(
        "GetProcAddress", reinterpret_cast<const void*>(&AnswerLookUp), "kernel32.dll"));
}

TEST_CASE("a box opens centred on the work area of its opener's monitor, at that monitor's density")
{
    AnswerMonitors();
    for (const int dpi : { 96, 144 }) {
        const std::string row = "a second monitor of " + std::to_string(dpi) + " dpi";
        // Set before the program and its windows are made, so that their first look-up already
        // gets this row's density.
        g_secondDpi = dpi;
        win32suite::Win32Program program;
        WithBox(program, mbYesNo, [&](HWND box) {
            CHECK_EQ(Centred(box), std::string("centred"), row);
            RECT place {};
            GetWindowRect(box, &place);
            RECT button {};
            GetWindowRect(FindWindowExW(box, nullptr, L"BUTTON", nullptr), &button);
            // The button is 75 wide at 96 dpi; at 144 that is 75 * 144 / 96 = 112.5, brought to a
            // whole pixel by the layer's own MulDiv.
            CHECK_EQ(int(button.right - button.left), ui::MulDiv(75, dpi, 96), row + ": the button's width");
            CHECK(button.right <= place.right && button.bottom <= place.bottom,
                  row + ": the buttons lie inside");
        });
    }
}

TEST_CASE("a box is centred anew when its monitor's work area changes, as Windows tells it")
{
    AnswerMonitors();
    const struct {
        const char* row;
        UINT message;
        WPARAM parameter;
    } rows[]
        = { { "the task bar moved (WM_SETTINGCHANGE, SPI_SETWORKAREA)", WM_SETTINGCHANGE, SPI_SETWORKAREA },
            { "the display changed (WM_DISPLAYCHANGE)", WM_DISPLAYCHANGE, 32 } };
    for (const auto& row : rows) {
        // The previous row left the work area changed, so each row starts from the first one
        // again.
        g_secondWork = { SecondLeft, 40, SecondLeft + 1280, 1024 };
        win32suite::Win32Program program;
        WithBox(program, mbOK, [&](HWND box) {
            CHECK_EQ(Centred(box), std::string("centred"), std::string(row.row) + ": before");
            // Moves the centre from 4640,532 to 4740,350, so a box that stays where it was fails
            // the second check. It must change before the message is sent, because the box looks
            // the work area up in response.
            g_secondWork = { SecondLeft + 200, 0, SecondLeft + 1280, 700 };
            // SendMessageW returns only after the window has handled the message, so the new place
            // can be checked at once.
            SendMessageW(box, row.message, row.parameter, 0);
            CHECK_EQ(Centred(box), std::string("centred"), std::string(row.row) + ": after");
        });
    }
}

NEUTRAL_TEST_MAIN
