#pragma once

#include "Control.h"
#include "Design.h"
#include "Input.h"
#include "Keys.h"
#include "Scaling.h"
#include "Widgetset.h"

#include <memory>
#include <stdexcept>

namespace ui {

class TButton;
class TMainMenu;

// A top-level window built from a design. The rules every window relies on: closing and the
// modal run here (over the run stack in Modality.h), termination in TApplication, and the
// routing of keys before OnKeyPress sees them in FormKeys.cpp.
class TForm : public TWinControl, public IInputWindow {
public:
    ~TForm() override;

    const std::string& Caption() const { return m_caption; }
    void SetCaption(std::string_view caption);

    TRect PartBounds() const override;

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

    // Makes the window's native part, then each component's, in the design's order.
    void HandleNeeded() override;

    // Input, as the input funnel (Input.h) hands it on; no toolkit calls these itself.
    //
    // A key goes down in the window or one of its controls. True when the form took it: then
    // neither its character (KeyChar) nor the focused control sees it.
    bool KeyDown(const TKeyDown& key) override;
    // A key typed a character. True when the form took it; else the focused control gets the
    // key.
    bool KeyChar(const TKeyChar& key) override;
    // Space on the focused button: pushed while held, clicked on release.
    bool PushFocusedButton() override;
    void ReleasePushedButton(bool click) override;
    // A close request that reaches the window (Close()): a window that runs modally itself
    // takes mrCancel as its result, and its run ends once the runs above it have ended.
    void CloseRequest() override { Close(); }
    // A click on the window's own surface.
    void Clicked() override;
    // A dialog: a window that runs modally, with no key filter of its own.
    bool ClosesOnEscape() const override { return m_inModalRun && !m_keyPreview; }

    // Events from the toolkit.
    //
    // The window system resized the window; its place is where the window now is.
    void Resized(int left, int top, int width, int height);
    // The window is shown.
    void Shown();
    // The window is about to be painted for the first time.
    void FirstExposed();
    // The window moved to a screen of another density: the design's share of every number is
    // scaled anew, at the new scale; what handlers added to it stays as it is.
    void DensityChanged(const TScreenDensity& density);
    // The size (Width, Height) that DensityChanged would give the window at this density.
    virtual TPoint SizeAtDensity(const TScreenDensity& density) const;
    // The work area of the window's screen changed (a task bar moved, the page resized or turned).
    virtual void WorkAreaChanged() {}

protected:
    // Builds the design's components and binds its handlers by name; a name that does not
    // resolve throws std::logic_error. The native parts are made later (HandleNeeded), when
    // the window is whole.
    TForm(const TFormDesign& design, const THandlers& handlers);

    // Points a declared field at the design's component of that name and kind.
    template <class T> void Field(T*& field, std::string_view name) const
    {
        field = dynamic_cast<T*>(FindComponent(name));
        if (!field)
            throw std::logic_error("design has no component " + std::string(name) + " of that kind");
    }

    TInsets ClientInsets() const override;
    // A single border keeps the window at its size (after its size changed).
    void KeepFixedSize();
    // After DensityChanged has scaled the design anew.
    virtual void Rescaled() {}
    std::unique_ptr<IControlPart> CreatePart(TWidgetset& widgetset, IControlPart* parent) override;
    void ApplyVisible() override;

private:
    IFormPart* FormPart() const { return static_cast<IFormPart*>(Part()); }

    // FormBuilder.cpp
    class Builder;
    void Build(const TFormDesign& design, const THandlers& handlers);
    // The size at a scale, the program's own frame set for it (DesignedSize) or only counted.
    TPoint DesignedSize(const scaling::TDesignScale& scale);
    TPoint DesignedSizeAt(const scaling::TDesignScale& scale) const;

    // Form.cpp: its place on the screen, the menu bar, closing
    // The program's own frame, where it draws one (Frame.h): inside the window.
    TInsets OwnFrame() const { return m_ownFrame; }
    void FitMenuBar();
    void PlaceOnScreen();
    void PlaceMenuBar();
    void DoClose(TCloseAction& action);

    // FormKeys.cpp
    void FocusFirstTabStop();
    void MoveFocus(bool forward);
    std::vector<TWinControl*> TabStops() const;
    TButton* m_pushed { nullptr }; // pushed by Space

    std::vector<std::unique_ptr<TComponent>> m_components;
    std::string m_caption;
    TInsets m_ownFrame;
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
    const TFormDesign* m_design { nullptr };
};

} // namespace ui
