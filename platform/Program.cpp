// A program's start: the application object over the realisation the build chose. Built with
// that realisation (platform_toolkit), apart from the layer, which a test may build over
// another.

#include "Application.h"
#include "Widgetset.h"

#include <exception>

namespace ui {

TApplication::TApplication(int& argc, char** argv)
    : TApplication(CreateWidgetset(argc, argv))
{
}

int RunProgram(int& argc, char** argv, const std::function<void(TApplication&)>& program)
{
    if (argc > 0 && argv[0])
        SetProgramName(argv[0]);
    return RunProgram([&] { return CreateWidgetset(argc, argv); }, program);
}

} // namespace ui
