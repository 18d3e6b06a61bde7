#include "MessageBox.h"

#include "Application.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

TModalResult RunMessageBox(TApplication& application, std::string_view text, TMsgButtons buttons)
{
    QMessageBox box;
    box.setWindowTitle(QString::fromStdString(application.Title()));
    box.setIcon(QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromUtf8(text.data(), qsizetype(text.size())));

    QPushButton* ok = nullptr;
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    if (buttons == mbYesNo) {
        // The captions are German whatever the system's language.
        yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
    } else {
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
    }

    // Wide enough that the window manager can show the whole caption beside its buttons.
    if (auto* buttonRow = box.findChild<QWidget*>(QStringLiteral("qt_msgbox_buttonbox"))) {
        const int caption = QFontMetrics(QApplication::font()).horizontalAdvance(box.windowTitle());
        buttonRow->setMinimumWidth(caption + 128);
    }

    QEventLoop loop;
    bool finished = false;
    QObject::connect(&box, &QDialog::finished, &loop, [&] {
        finished = true;
        loop.exit();
    });
    application.RunModal(
        box, loop, [&] { box.show(); }, [&] { return finished; });

    const QAbstractButton* chosen = box.clickedButton();
    if (!finished || !chosen)
        return mrCancel;
    if (chosen == yes)
        return mrYes;
    if (chosen == no)
        return mrNo;
    return mrOk;
}

} // namespace ui
