#pragma once

#include "platform/Form.h"
#include "platform/Label.h"

// A small window naming the program and its makers; a click on it closes it.
class TForm2 : public ui::TForm {
public:
    TForm2();

    ui::TLabel* Label1;
    ui::TLabel* Label2;
    ui::TLabel* Label3;
    ui::TLabel* Label4;

private:
    void FormClick();
};

extern TForm2* Form2;
