/*
 * Sets the application up before it makes any form; code that uses the global forms must call this
 * first.
 */
#include "Roster.h"

#include "platform/Application.h"
#include "windows/AboutWindow.h"
#include "windows/StartWindow.h"
#include "windows/TestWindow.h"

void CreateWindows(ui::TApplication& Application)
{
    Application.Initialize();
    Application.SetTitle("Grübelcheck");
    Application.CreateForm(Form3);
    Application.CreateForm(Form1);
    Application.CreateForm(Form2);
}
