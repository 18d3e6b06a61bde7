#pragma once

#include "platform/Button.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/Panel.h"
#include "platform/Timer.h"

// The start window and main window: program name, freeware notice, contact line, and an
// "&OK" button that becomes usable after a ten-second countdown.
class TForm3 : public ui::TForm {
public:
    TForm3();

    ui::TPanel* Panel1;
    ui::TLabel* Label1;
    ui::TLabel* Label2;
    ui::TLabel* Label3;
    ui::TLabel* Label4;
    ui::TLabel* Label5;
    ui::TLabel* Label6;
    ui::TButton* Button1;
    ui::TButton* Button2;
    ui::TTimer* Timer1;
    ui::TBevel* Bevel1;

private:
    void Timer1Timer();
    void Button1Click();
    void Button2Click();
};

extern TForm3* Form3;
