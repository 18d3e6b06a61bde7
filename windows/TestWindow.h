#pragma once

#include "platform/Button.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/Panel.h"

// The test itself, maximised: "Sind Sie intelligent?", a huge NEIN button and a tiny Ja button
// that jumps away from the pointer. Every way out of it ends the program.
class TForm1 : public ui::TForm {
public:
    TForm1();

    ui::TMainMenu* MainMenu1;
    ui::TMenuItem* Info1;
    ui::TMenuItem* Beenden1;
    ui::TButton* Button2;
    ui::TButton* Button1;
    ui::TPanel* Panel1;
    ui::TLabel* Label1;

private:
    void Button1MouseMove();
    void Button1Click();
    void Button2Click();
    void FormKeyPress(char32_t& Key);
    void Info1Click();
    void Beenden1Click();
    void FormClose(ui::TCloseAction& Action);
};

extern TForm1* Form1;
