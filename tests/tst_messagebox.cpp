// The OK and Yes/No message boxes: look, keys, result, focus afterwards.

#include "support/Script.h"
#include "support/TestForm.h"
#include "support/TestMain.h"

#include "platform/Button.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

using namespace ui;
using testing::Part;
using testing::Script;

namespace {

const TFormDesign OwnerDesign {
    .Name = "Owner",
    .Caption = "Besitzer",
    .ClientWidth = 300,
    .ClientHeight = 80,
    .KeyPreview = true,
    .Components = {
        { .Name = "Ask", .Kind = TKind::Button, .Left = 8, .Top = 8, .Width = 80, .Height = 25, .Caption = "&Fragen",
          .TabStop = false },
    },
};

using TOwner = testing::TDesigned<OwnerDesign>;

struct BoxLook {
    QString caption;
    QString text;
    QStringList buttons;
    QString defaultButton;
    QMessageBox::Icon icon { QMessageBox::Information };
    QPoint centreOffset;
};

BoxLook Describe(QMessageBox& box)
{
    BoxLook look;
    look.caption = box.windowTitle();
    look.text = box.text();
    for (QAbstractButton* button : box.buttons())
        look.buttons << button->text();
    if (box.defaultButton())
        look.defaultButton = box.defaultButton()->text();
    look.icon = box.icon();
    look.centreOffset = box.frameGeometry().center() - box.screen()->geometry().center();
    return look;
}

} // namespace

class tst_MessageBox : public QObject {
    Q_OBJECT

    TOwner* Owner { nullptr };

private Q_SLOTS:
    void initTestCase()
    {
        Application->CreateForm(Owner);
        Owner->Show();
        QVERIFY(QTest::qWaitForWindowActive(WidgetOf(Owner)));
    }

    void answers_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("OK by Enter") << int(mbOK) << int(Qt::Key_Return) << int(mrOk);
        QTest::newRow("OK by Escape") << int(mbOK) << int(Qt::Key_Escape) << int(mrOk);
        QTest::newRow("OK by Space on its button") << int(mbOK) << int(Qt::Key_Space) << int(mrOk);
        QTest::newRow("Yes by Enter, the default") << int(mbYesNo) << int(Qt::Key_Return) << int(mrYes);
        QTest::newRow("No by Escape") << int(mbYesNo) << int(Qt::Key_Escape) << int(mrNo);
        QTest::newRow("Yes by its letter") << int(mbYesNo) << int(Qt::Key_J) << int(mrYes);
        QTest::newRow("No by its letter") << int(mbYesNo) << int(Qt::Key_N) << int(mrNo);
    }

    void answers()
    {
        QFETCH(int, buttons);
        QFETCH(int, key);
        QFETCH(int, expected);
        BoxLook look;
        Script script;
        script.Then(
            "a box", [] { return testing::ActiveBox() != nullptr; },
            [&] {
                look = Describe(*testing::ActiveBox());
                QTest::keyClick(testing::ActiveBox()->focusWidget(), Qt::Key(key));
            });
        script.Start();
        const TModalResult result = Application->MessageBox("Eine Frage, lang genug, um vielleicht umbrochen "
                                                            "zu werden, wenn die Zeile zu breit würde.",
                                                            TMsgButtons(buttons));
        QVERIFY2(script.Finished(), qPrintable(script.Failure()));
        QCOMPARE(int(result), expected);

        QCOMPARE(look.caption, QStringLiteral("Grübelcheck"));
        QVERIFY(look.text.startsWith(QStringLiteral("Eine Frage")));
        QCOMPARE(look.icon, QMessageBox::NoIcon);
        if (buttons == mbOK) {
            QCOMPARE(look.buttons, QStringList { "OK" });
            QCOMPARE(look.defaultButton, QStringLiteral("OK"));
        } else {
            QCOMPARE(look.buttons, QStringList({ "&Ja", "&Nein" }));
            QCOMPARE(look.defaultButton, QStringLiteral("&Ja"));
        }
        // Centred on the screen, give or take a rounding pixel.
        QVERIFY2(
            qAbs(look.centreOffset.x()) <= 1 && qAbs(look.centreOffset.y()) <= 1,
            qPrintable(
                QStringLiteral("off centre by %1,%2").arg(look.centreOffset.x()).arg(look.centreOffset.y())));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void longTextIsWrapped()
    {
        int lines = 0;
        Script script;
        script.Then(
            "a box", [] { return testing::ActiveBox() != nullptr; },
            [&] {
                QMessageBox* box = testing::ActiveBox();
                for (QLabel* label : box->findChildren<QLabel*>()) {
                    if (label->text() == box->text() && label->wordWrap())
                        lines = label->height() / label->fontMetrics().lineSpacing();
                }
                QVERIFY(box->width() < box->screen()->geometry().width());
                QTest::keyClick(box, Qt::Key_Return);
            });
        script.Start();
        Application->MessageBox(QString(QStringLiteral("Wort ")).repeated(80).toStdString(), mbOK);
        QVERIFY2(script.Finished(), qPrintable(script.Failure()));
        QVERIFY(lines >= 2);
    }

    void focusReturnsWhereItWas_data()
    {
        QTest::addColumn<bool>("buttonFocused");
        QTest::newRow("a focused button") << true;
        QTest::newRow("the window itself") << false;
    }

    void focusReturnsWhereItWas()
    {
        QFETCH(bool, buttonFocused);
        auto* ask = Part<TButton>(Owner, "Ask");
        if (buttonFocused)
            ask->SetFocus();
        else if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
        QCOMPARE(ask->Focused(), buttonFocused);

        // The box opens from a key handler, as the program's boxes do.
        Owner->OnKeyPress = [](char32_t&) { Application->MessageBox("Diese Taste tut leider nicht!", mbOK); };
        Script script;
        script.Do("type", [this] { testing::Char(WidgetOf(Owner), 'x'); });
        script.AnswerBox(QStringLiteral("Diese Taste tut leider nicht!"), Qt::Key_Return);
        script.Start();
        QTRY_VERIFY(script.Finished());
        QTRY_COMPARE(QApplication::activeWindow(), WidgetOf(Owner));
        QCOMPARE(ask->Focused(), buttonFocused);
        QCOMPARE(QApplication::focusWidget() == nullptr, !buttonFocused);
    }

    void afterTerminationABoxClosesAtOnce()
    {
        // What the user would see: every box shown, however briefly.
        testing::BoxWatch shown;
        Application->Terminate();
        QCOMPARE(Application->MessageBox("Sie haben den Grübelcheck nicht bestanden!", mbOK), mrCancel);
        QCOMPARE(Application->MessageBox("Wirklich?", mbYesNo), mrCancel);
        QCOMPARE(shown.shown, QStringList());
    }
};

GRUEBELCHECK_TEST_MAIN(tst_MessageBox)
#include "tst_messagebox.moc"
