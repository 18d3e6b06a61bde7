// A message box's window for assistive technology: an alert, its text read as its description.

#include "QtParts.h"

#include <QAccessibleWidget>
#include <QVariant>

namespace ui::qt {

namespace {

constexpr const char* AlertProperty = "gruebelcheck-alert";

// Asked first for every widget: a window marked as an alert gets the alert's role; the
// description (its accessibleDescription) and the name (its title) are any window's.
QAccessibleInterface* AlertInterface(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType() || !object->property(AlertProperty).toBool())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
}

} // namespace

void MakeAlert(QWidget& window, std::string_view text)
{
    [[maybe_unused]] static const bool installed = (QAccessible::installFactory(AlertInterface), true);
    window.setProperty(AlertProperty, true);
    window.setAccessibleName(window.windowTitle());
    window.setAccessibleDescription(QString::fromUtf8(text.data(), qsizetype(text.size())));
    // Qt may have made the window's interface before it was marked (Qt 6.8 does, when the
    // window's title is set): that one goes, and the next query makes the alert's.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&window);
        made && made->role() != QAccessible::AlertMessage)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

bool IsAlert(const QWidget* window)
{
    return window && window->property(AlertProperty).toBool();
}

} // namespace ui::qt
