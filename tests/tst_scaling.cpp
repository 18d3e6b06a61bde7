// Designs are laid out for 96 dpi; at another font resolution they scale once, when the window
// is created. Run at 96, 144 and 192 dpi (QT_FONT_DPI), and at a device pixel ratio of 2
// (QT_SCALE_FACTOR), which the window system applies itself, so the design must not count it.

#include "support/TestForm.h"
#include "support/TestMain.h"

#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Panel.h"

#include <QScreen>
#include <QWidget>

using namespace ui;
using testing::Part;

namespace {

const TFormDesign ScaledDesign {
    .Name = "Scaled",
    .Caption = "Skaliert",
    .ClientWidth = 300,
    .ClientHeight = 200,
    .BorderStyle = bsSingle,
    .Font = { .Name = "MS Sans Serif", .Height = 11 },
    .Components = {
        { .Name = "Top", .Kind = TKind::Panel, .Height = 41, .Align = alTop, .BevelOuter = bvNone },
        { .Name = "Framed", .Kind = TKind::Panel, .Left = 10, .Top = 60, .Width = 120, .Height = 80,
          .BevelOuter = bvLowered, .BorderStyle = bsSingle },
        { .Name = "Inner", .Kind = TKind::Label, .Parent = "Framed", .Left = 8, .Top = 8, .Width = 60, .Height = 13,
          .Caption = "Innen", .Font = { .Name = "Tahoma", .Height = 11 } },
        { .Name = "Narrow", .Kind = TKind::Label, .Left = 150, .Top = 60, .Width = 10, .Height = 13,
          .Caption = "Ein Text, der nicht hineinpasst", .Font = { .Name = "Tahoma", .Height = 11 } },
        { .Name = "Jumper", .Kind = TKind::Button, .Left = 24, .Top = 72, .Width = 33, .Height = 33, .Caption = "Ja",
          .Font = { .Name = "Tahoma", .Height = 19, .Bold = true } },
    },
};

using TScaled = testing::TDesigned<ScaledDesign>;

} // namespace

class tst_Scaling : public QObject {
    Q_OBJECT

    TScaled* Form { nullptr };
    int dpi { 0 };
    qreal ratio { 1 };

    QRect Scaled(const QRect& design) const
    {
        return QRect(MulDiv(design.x(), dpi, 96), MulDiv(design.y(), dpi, 96),
                     MulDiv(design.width(), dpi, 96), MulDiv(design.height(), dpi, 96));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The font resolution this run was forced to.
        dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
        QVERIFY(dpi == 96 || dpi == 144 || dpi == 192);
        // And the device pixel ratio: 1, or 2 where the run forced it.
        ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
        QCOMPARE(ratio, qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? 2.0 : 1.0);
        Application->CreateForm(Form);
        Form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(Form)));
    }

    void theWindowFontGrowsWithTheDensity() { QCOMPARE(Form->DesignScale()(13), MulDiv(13, dpi, 96)); }

    void theWindowIsScaledOnce()
    {
        // In the pixels the program counts: the device pixel ratio lies beyond them.
        QCOMPARE(WidgetOf(Form)->width(), MulDiv(300, dpi, 96));
        QCOMPARE(Form->ClientWidth(), MulDiv(300, dpi, 96));
    }

    void designGeometryScales_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("design"); // relative to the parent's client area
        QTest::newRow("button") << "Jumper" << QRect(24, 72, 33, 33);
        QTest::newRow("framed panel") << "Framed" << QRect(10, 60, 120, 80);
        QTest::newRow("label inside the panel's border") << "Inner" << QRect(8, 8, 60, 13);
    }

    void designGeometryScales()
    {
        QFETCH(QString, name);
        QFETCH(QRect, design);
        auto* control = Part<TControl>(Form, name.toStdString());
        const QRect expected = Scaled(design);
        QCOMPARE(QRect(control->Left(), control->Top(), control->Width(), control->Height()), expected);

        // On screen the client area of a bordered panel starts inside its 2-pixel border.
        const int border = name == "Inner" ? 2 : 0;
        QCOMPARE(WidgetOf(control)->geometry(), expected.translated(border, border));
    }

    void alignedPanelFollowsTheClientWidth()
    {
        auto* top = Part<TPanel>(Form, "Top");
        QCOMPARE(top->Width(), 300 * dpi / 96);
        QCOMPARE(top->Height(), MulDiv(41, dpi, 96));
        QCOMPARE(Form->ClientWidth(), 300 * dpi / 96);
        QCOMPARE(Form->ClientHeight(), 200 * dpi / 96);
    }

    void fontsScale_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("designHeight");
        QTest::newRow("button font") << "Jumper" << 19;
        QTest::newRow("label font") << "Inner" << 11;
    }

    void fontsScale()
    {
        QFETCH(QString, name);
        QFETCH(int, designHeight);
        QCOMPARE(WidgetOf(Part<TControl>(Form, name.toStdString()))->font().pixelSize(),
                 MulDiv(designHeight, dpi, 96));
    }

    // Fitted once the window is on the screen, whatever the font's width at this density.
    void aLabelWidensToShowItsWholeText()
    {
        auto* narrow = Part<TLabel>(Form, "Narrow");
        QVERIFY(narrow->Width() > MulDiv(10, dpi, 96));
        QCOMPARE(WidgetOf(narrow)->width(), narrow->Width());
        QVERIFY(narrow->Width() >= WidgetOf(narrow)->sizeHint().width());
        QCOMPARE(narrow->Height(), MulDiv(13, dpi, 96));
    }

    void positionsThatHandlersWriteAreNotScaled()
    {
        auto* jumper = Part<TButton>(Form, "Jumper");
        const QPoint before = WidgetOf(jumper)->pos();
        jumper->SetLeft(jumper->Left() + 29);
        jumper->SetTop(jumper->Top() + 23);
        QCOMPARE(WidgetOf(jumper)->pos() - before, QPoint(29, 23));
        jumper->SetLeft(10);
        QCOMPARE(jumper->Left(), 10);
        QCOMPARE(WidgetOf(jumper)->x(), 10);
    }
};

GRUEBELCHECK_TEST_MAIN(tst_Scaling)
#include "tst_scaling.moc"
