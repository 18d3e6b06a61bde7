#pragma once

// The program's three windows written straight against Qt widgets, without the class layer:
// the yardstick that bench/compare holds the program against. They look and start as the
// program's windows do (style, palette, fonts, icon, menu, the countdown armed at creation),
// and do no more than that; only the Ja button's jump is there besides, for the jump benchmark.

class QApplication;
class QPushButton;
class QWidget;

namespace twin {

enum class Fonts { TahomaOnly, BothClassicFaces };
// The window icon as Qt sends it by default, every rendition the program has (16 to 256 px), or
// none at all.
enum class Icon { AllRenditions, None };

// Style, palette, the classic faces, the application font and the icon.
void InstallLook(QApplication& application, Fonts fonts, Icon icon = Icon::AllRenditions);

// The start window, centred, its countdown running from now on. Not yet shown.
QWidget* StartWindow();

// The test window: hidden, maximised when shown. Its Ja button jumps on every mouse movement.
QWidget* TestWindow();
QPushButton* JaButton(QWidget* testWindow);

// The about window, hidden.
QWidget* AboutWindow();

} // namespace twin
