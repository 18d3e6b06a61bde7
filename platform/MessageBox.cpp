#include "MessageBox.h"

#include "Modality.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextLayout>

#include <cmath>

namespace ui {

namespace {

// The classic message box is as wide as its longest line. It wraps only a line wider than
// five eighths of the screen's working area, or three quarters, or seven eighths, the first
// at which the box still fits in height; a line break in the text is kept. Qt's box wraps at
// a fixed width of its own instead, so the text area is laid out here and the box kept to it.
class ClassicBox final : public QMessageBox {
public:
    void LayOutText()
    {
        m_label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!m_label)
            return;
        const QRect area = (screen() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
        const QStringList paragraphs = text().split(u'\n');
        const int lineSpacing = QFontMetrics(m_label->font()).lineSpacing();
        // Everything but the text: margins and the button row from the box's own size, and 40
        // pixels for what the window manager adds, a title bar and a frame, which that size
        // leaves out (a classic caption of 19 and borders of 3 fit well within them).
        const int rest = sizeHint().height() - m_label->sizeHint().height() + 40;
        for (const int eighths : { 5, 6, 7 }) {
            Wrap(paragraphs, area.width() * eighths / 8.0);
            if (rest + m_lines * lineSpacing <= area.height())
                break;
        }
        m_wraps = m_lines > paragraphs.size();
        m_label->setFixedWidth(m_width);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event); // Qt's own size, then centred on that
        if (Impose()) {
            adjustPosition(parentWidget());
            setAttribute(Qt::WA_Moved, false);
        }
    }

    bool event(QEvent* event) override
    {
        const bool result = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest && isVisible() && Impose()) {
            adjustPosition(parentWidget());
            setAttribute(Qt::WA_Moved, false);
        }
        return result;
    }

private:
    // The lines and the width of the widest one when wrapped at `limit` pixels.
    void Wrap(const QStringList& paragraphs, qreal limit)
    {
        qreal widest = 0;
        m_lines = 0;
        for (const QString& paragraph : paragraphs) {
            QTextLayout layout(paragraph, m_label->font());
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(limit);
                widest = std::max(widest, line.naturalTextWidth());
                ++m_lines;
            }
            layout.endLayout();
        }
        m_width = std::max(1, int(std::ceil(widest)));
    }

    // Keeps the box to the text area laid out above; says whether the size changed.
    bool Impose()
    {
        if (!m_label || !layout())
            return false;
        if (m_label->wordWrap() != m_wraps)
            m_label->setWordWrap(m_wraps);
        layout()->activate();
        const int width = layout()->totalMinimumSize().width();
        const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                         : layout()->totalMinimumSize().height();
        if (size() == QSize(width, height))
            return false;
        setFixedSize(width, height);
        return true;
    }

    QLabel* m_label { nullptr };
    int m_width { 0 };
    qsizetype m_lines { 0 };
    bool m_wraps { false };
};

} // namespace

TModalResult RunMessageBox(std::string_view title, std::string_view text, TMsgButtons buttons)
{
    ClassicBox box;
    box.setWindowTitle(QString::fromUtf8(title.data(), qsizetype(title.size())));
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

    // Wide enough that the window manager can show the whole caption beside what else its title
    // bar holds: 128 pixels leave room for a window icon and three buttons with their margins.
    if (auto* buttonRow = box.findChild<QWidget*>(QStringLiteral("qt_msgbox_buttonbox"))) {
        const int caption = QFontMetrics(QApplication::font()).horizontalAdvance(box.windowTitle());
        buttonRow->setMinimumWidth(caption + 128);
    }
    box.LayOutText();

    ModalRuns& runs = *ModalRuns::Current();
    QObject::connect(&box, &QDialog::finished, &box, [&] { runs.End(box); });
    const bool finished = runs.Run(box, [&] { box.show(); });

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
