#pragma once

// One native window of the Win32 realisation and the messages it gets. Every window the layer
// makes is an object of a class derived from this one: the window procedure hands each message
// to the object's Message(). Windows of the system's classes (BUTTON, STATIC) are subclassed
// the same way, and hand what they leave on to their class.

#include <windows.h>

#include <string>
#include <string_view>

namespace ui {
class TControl;
}

namespace ui::win32 {

// UTF-8, as the layer holds its texts, to the UTF-16 of the Win32 API.
std::wstring Wide(std::string_view text);

// The button face, which every window of the layer is painted with.
HBRUSH FaceBrush();

// A device context to measure text in a font as the screen draws it, needing no window (a
// window's device context costs a request to the window system under Wine).
class TextMeasure {
public:
    explicit TextMeasure(HFONT font);
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;
    ~TextMeasure();

    HDC Dc() const { return m_dc; }
    int Width(std::wstring_view text) const;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

class Win32Window {
public:
    Win32Window() = default;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;
    virtual ~Win32Window();

    HWND Handle() const { return m_handle; }
    // The object of a window the layer made; nullptr for any other.
    static Win32Window* Of(HWND window);

    // Where a child's place in the layer's coordinates lies in this window's client area: a
    // form's menu bar lies outside it.
    virtual POINT ChildOrigin() const { return { 0, 0 }; }
    // A notification (WM_COMMAND) that this control sent its parent.
    virtual void Command(WORD /*code*/) {}
    // The brush and colours a STATIC or BUTTON child is drawn with.
    virtual HBRUSH ControlColours(HDC dc);
    // The layer's control whose part this window is, if any.
    virtual const TControl* Control() const { return nullptr; }

protected:
    // A window of the layer's own class, painted with the button face; at a place in its
    // parent (left, top, width, height), or nowhere yet. A top-level one (no parent) shows its
    // keyboard cues and carries the program's icons at its density.
    void Create(DWORD style, DWORD extendedStyle, HWND parent, std::wstring_view text = {},
                const RECT& place = {});
    // A window of a system class, whose messages pass through Message() first.
    void CreateOfClass(const wchar_t* className, DWORD style, DWORD extendedStyle, HWND parent,
                       std::wstring_view text = {}, const RECT& place = {});

    // The window's text (a caption or a title), set only where it differs from the last one set
    // or given at creation.
    void SetText(std::string_view text);
    const std::wstring& Text() const { return m_text; }

    virtual LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
    // What the class does with a message.
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Attach(HWND window);

    HWND m_handle { nullptr };
    WNDPROC m_classProcedure { nullptr };
    std::wstring m_text;
};

} // namespace ui::win32
