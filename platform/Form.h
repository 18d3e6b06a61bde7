#pragma once

#include "Control.h"
#include "Design.h"
#include "Scaling.h"

#include <memory>
#include <stdexcept>

class QKeyEvent;
class QWidget;

namespace ui {

class TButton;
class TFrame;
class TMainMenu;

// A top-level window built from a design. The rules every window relies on: closing here,
// modal runs in Modality.h, termination in TApplication, and the routing of keys before
// OnKeyPress sees them in FormKeys.cpp.
class TForm : public TWinControl {
public:
    ~TForm() override;

    const std::string& Caption() const { return m_caption; }
    void SetCaption(std::string_view caption);

    TBorderStyle BorderStyle() const { return m_borderStyle; }
    TBorderIcons BorderIcons() const { return m_borderIcons; }
    TPosition Position() const { return m_position; }
    TWindowState WindowState() const { return m_windowState; }
    bool KeyPreview() const { return m_keyPreview; }
    TMainMenu* Menu() const { return m_menu; }

    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    // Runs the window modally and returns its modal result (see Modality.h).
    TModalResult ShowModal();
    TModalResult ModalResult() const { return m_modalResult; }
    // Setting a result other than mrNone ends a modal run.
    void SetModalResult(TModalResult result);

    // A close request. In a modal run it only sets the modal result to mrCancel; the run then
    // calls OnClose. Otherwise OnClose runs at once, and then the window hides, or, for the
    // main window, the application terminates.
    void Close();

    TCloseEvent OnClose;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnClick;

    // The design's numbers were scaled by this when the window was created (see Scaling.h).
    scaling::TDesignScale DesignScale() const { return m_scale; }

    TComponent* FindComponent(std::string_view name) const;

    // The button that has the keyboard focus, if any.
    TButton* FocusedButton() const;

protected:
    // Builds the design's components and binds its handlers by name; a name that does not
    // resolve throws std::logic_error.
    TForm(const TFormDesign& design, const THandlers& handlers);

    // Points a declared field at the design's component of that name and kind.
    template <class T> void Field(T*& field, std::string_view name) const
    {
        field = dynamic_cast<T*>(FindComponent(name));
        if (!field)
            throw std::logic_error("design has no component " + std::string(name) + " of that kind");
    }

    TInsets ClientInsets() const override;
    void ApplyBounds() override;
    void ApplyVisible() override;

private:
    friend class FormWidget;

    // FormBuilder.cpp
    class Builder;
    void Build(const TFormDesign& design, const THandlers& handlers);

    // Form.cpp: the window, its place on the screen, the menu bar, closing
    void WatchKeys(QWidget& control);
    TInsets FrameInsets() const;
    void KeepFixedSize();
    void FitMenuBar();
    void PlaceOnScreen();
    void PlaceMenuBar();
    void WidgetResized(int width, int height);
    void WindowFirstExposed();
    void DoClose(TCloseAction& action);

    // FormKeys.cpp
    void FocusFirstTabStop();
    bool RouteKey(QKeyEvent& event);
    void MoveFocus(bool forward);
    std::vector<TWinControl*> TabStops() const;

    std::vector<std::unique_ptr<TComponent>> m_components;
    std::unique_ptr<TFrame> m_frame; // where the program draws the frame itself
    std::string m_caption;
    TMainMenu* m_menu { nullptr };
    TBorderStyle m_borderStyle { bsSizeable };
    TBorderIcons m_borderIcons { AllBorderIcons };
    TPosition m_position { poDesigned };
    TWindowState m_windowState { wsNormal };
    bool m_keyPreview { false };
    bool m_placed { false };
    bool m_menuAddsHeight { false };
    int m_menuHeight { 0 };
    bool m_inModalRun { false };
    TModalResult m_modalResult { mrNone };
    scaling::TDesignScale m_scale;
};

} // namespace ui
