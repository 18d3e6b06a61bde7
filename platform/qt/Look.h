#pragma once

// The classic desktop look, inside the layer only: style, palette and fonts.

#include "platform/Types.h"

#include <QColor>
#include <QFont>

class QApplication;
class QWidget;

namespace ui::look {

// Loads the bundled classic faces where the system has them, and sets style, palette and the
// application font. Changes nothing outside this process.
void Install(QApplication& application, int textHeight);

QColor Color(TColor color);

// The font of a design, its height already scaled to this system.
QFont Font(const TFont& font, int pixelHeight);

// Gives the widget the font and its text colour.
void ApplyFont(QWidget& widget, const TFont& font, int pixelHeight);

} // namespace ui::look
