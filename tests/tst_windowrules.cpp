// The rules about the main window, modal runs and termination that every window relies on.

#include "support/Script.h"
#include "support/TestForm.h"
#include "support/TestMain.h"

#include "designs/TwoWindows.h"

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Timer.h"

#include <QApplication>
#include <QWindow>

#include <thread>

using namespace ui;
using testing::Part;
using testing::RunToTheEnd;
using testing::Script;

namespace {

using TMain = testing::TDesigned<designs::MainDesign>;
using TOther = testing::TDesigned<designs::OtherDesign>;

// The main loop's end is taken where every Qt version agrees on it: when Run() returns, every
// run nested in it has returned too, or the test would not get here. aboutToQuit will not do:
// Qt 6.8 emits it from the exit request, which may be handled inside a nested run that is
// still winding up (the loops all end anyway).
constexpr const char* MainLoopEnded = "main loop ended";

} // namespace

// The tests drive two windows through steps lined up in a Script, which RunToTheEnd plays while
// the program's loop runs. Steps go on inside nested runs: one that calls ShowModal stays on the
// stack until that run ends, while the steps after it are played from within the run. Locals
// captured by reference must therefore live until RunToTheEnd has returned. Several tests log what
// happens in a list called order and compare the whole sequence at the end.
class tst_WindowRules : public QObject {
    Q_OBJECT

    TMain* Main { nullptr };
    TOther* Other { nullptr };
    // Each entry is the action as the handler received it. The handlers set in init() record it
    // and change nothing, so a caHide in these lists is the value the window itself proposed.
    std::vector<TCloseAction> mainCloses;
    std::vector<TCloseAction> otherCloses;

private Q_SLOTS:
    void init()
    {
        // The order matters: the window created first becomes the main window, and closing that
        // one ends the program.
        Application->CreateForm(Main);
        Application->CreateForm(Other);
        Main->OnClose = [this](TCloseAction& action) { mainCloses.push_back(action); };
        Other->OnClose = [this](TCloseAction& action) { otherCloses.push_back(action); };
    }

    void firstCreatedWindowIsTheMainWindow()
    {
        QCOMPARE(Application->MainForm(), Main);
        // Creating a window does not show it, which is why the scripts begin by waiting for the
        // main window to appear.
        QVERIFY(!Main->Visible());
        QVERIFY(!Other->Visible());
    }

    void closingTheMainWindowTerminates_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("Close") << "Close";
        QTest::newRow("window system close request") << "window system";
        QTest::newRow("while hidden") << "hidden";
        QTest::newRow("from another window's handler") << "handler";
    }

    void closingTheMainWindowTerminates()
    {
        QFETCH(QString, path);
        QStringList order;
        Script script;
        script.WaitFor("the main window", [this] { return WidgetOf(Main)->isVisible(); });
        script.Do("close it", [&] {
            if (path == "Close") {
                Main->Close();
            } else if (path == "window system") {
                WidgetOf(Main)->windowHandle()->close();
            } else if (path == "hidden") {
                // Hidden before it is closed: a main window that is not on the screen must still
                // run its close handler and end the program.
                Main->Hide();
                Main->Close();
            } else {
                Other->Show();
                // Replaces the button's handler, so that the main window is closed from inside
                // another window's click while that window is still open.
                Part<TButton>(Other, "Done")->OnClick = [this] { Main->Close(); };
                Part<TButton>(Other, "Done")->Click();
            }
            // The flag is already set when the request returns, although the main loop has yet to
            // end.
            QVERIFY(Application->Terminated());
            order << "terminated";
        });
        QVERIFY2(RunToTheEnd(script), qPrintable(script.Failure()));
        order << MainLoopEnded;
        QCOMPARE(mainCloses, std::vector<TCloseAction> { caHide });
        // Ending the program does not run the other window's close handler, even in the row where
        // that window is open.
        QVERIFY(otherCloses.empty());
        QCOMPARE(order, QStringList({ "terminated", MainLoopEnded }));
    }

    void terminationIsQueuedBehindWaitingEvents()
    {
        QStringList order;
        Script script;
        script.WaitFor("the main window", [this] { return WidgetOf(Main)->isVisible(); });
        script.Do("queue an event, then terminate", [&] {
            const auto waiting = [&] { order << "waiting event"; };
            // This only posts the call, so it cannot run before the step is over. The end asked
            // for next has to wait its turn behind it, which gives the order terminated, waiting
            // event, main loop ended.
            QMetaObject::invokeMethod(qApp, waiting, Qt::QueuedConnection);
            Application->Terminate();
            order << "terminated";
        });
        QVERIFY2(RunToTheEnd(script), qPrintable(script.Failure()));
        order << MainLoopEnded;
        QCOMPARE(order, QStringList({ "terminated", "waiting event", MainLoopEnded }));
    }

    void closingAnotherWindowOnlyHidesIt()
    {
        Script script;
        script.WaitFor("the main window", [this] { return WidgetOf(Main)->isVisible(); });
        script.Do("show and close the other window", [this] {
            Other->Show();
            QVERIFY(WidgetOf(Other)->isVisible());
            Other->Close();
            QCOMPARE(otherCloses, std::vector<TCloseAction> { caHide });
            QVERIFY(!WidgetOf(Other)->isVisible());
            QVERIFY(!Other->Visible());
            QVERIFY(!Application->Terminated());
        });
        script.Do("then end", [this] { Main->Close(); });
        QVERIFY2(RunToTheEnd(script), qPrintable(script.Failure()));
    }

    // No running loop is needed: Close() calls the handler at once and acts on what the handler
    // leaves in action. With caNone the window stays, and for the main window the program goes on
    // as well.
    void closeActionNoneKeepsTheWindow()
    {
        Other->OnClose = [](TCloseAction& action) { action = caNone; };
        Other->Show();
        Other->Close();
        QVERIFY(WidgetOf(Other)->isVisible());
        Main->OnClose = [](TCloseAction& action) { action = caNone; };
        Main->Close();
        QVERIFY(!Application->Terminated());
    }

    void modalRunTakesAllInputUntilItsResultIsSet()
    {
        int opened = 0;
        TModalResult result = mrNone;
        auto* open = Part<TButton>(Main, "Open");
        open->OnClick = [&] {
            ++opened;
            // Does not return until the modal run is over, so result stays mrNone for as long as
            // the other window is modal.
            result = Other->ShowModal();
        };
        Script script;
        script.WaitFor("the main window", [this] { return WidgetOf(Main)->isActiveWindow(); });
        script.Do("open the other window modally", [&] { testing::Click(WidgetOf(open)); });
        script.WaitFor("the modal window",
                       [this] { return QApplication::activeModalWidget() == WidgetOf(Other); });
        // Played inside the modal run. Neither the click nor the key may reach the blocked window;
        // had one of them pressed the button again, opened would be 2.
        script.Do("try the blocked window", [&] {
            QVERIFY(WidgetOf(Other)->isVisible());
            testing::Click(WidgetOf(open));
            testing::Key(WidgetOf(Main), Qt::Key_F, Qt::AltModifier);
            QCOMPARE(opened, 1);
            // Setting a result is what ends the run, and ShowModal then returns it to the handler
            // above.
            Other->SetModalResult(mrOk);
        });
        script.WaitFor("the main window again",
                       [this] { return QApplication::activeModalWidget() == nullptr; });
        script.Do("then end", [&] {
            QCOMPARE(result, mrOk);
            QVERIFY(!Other->Visible());
            QVERIFY(otherCloses.size() == 1); // the run calls the close handler when it ends
            Main->Close();
        });
        QVERIFY2(RunToTheEnd(script), qPrintable(script.Failure()));
    }

    void closeRequestInAModalRunOnlySetsTheResult_data()
    {
        QTest::addColumn<bool>("fromWindowSystem");
        QTest::newRow("Close") << false;
        QTest::newRow("window system close request") << true;
    }

    void closeRequestInAModalRunOnlySetsTheResult()
    {
        QFETCH(bool, fromWindowSystem);
        TModalResult result = mrNone;
        // No real count comes to this, so a step that fails to reach the assignment cannot pass
        // for zero closes.
        std::size_t closesSeenAtRequest = 99;
        Script script;
        script.WaitFor("the main window", [this] { return WidgetOf(Main)->isVisible(); });
        script.Do("run the other window", [&] { result = Other->ShowModal(); });
        script.WaitFor("the modal window",
                       [this] { return QApplication::activeModalWidget() == WidgetOf(Other); });
        script.Do("ask it to close", [&] {
            if (fromWindowSystem)
                WidgetOf(Other)->windowHandle()->close();
            else
                Other->Close();
            // Taken while the run is still on: the request only sets mrCancel, and the close
            // handler is called once, later, when the run ends.
            closesSeenAtRequest = otherCloses.size();
            QCOMPARE(Other->ModalResult(), mrCancel);
        });
        // Waits for the result and not for the window to vanish, because result is assigned only
        // after ShowModal has returned.
        script.WaitFor("the run to end", [&] { return result != mrNone; });
        script.Do("then end", [this] { Main->Close(); });
        QVERIFY2(RunToTheEnd(script), qPrintable(script.Failure()));
        QCOMPARE(closesSeenAtRequest, std::size_t(0));
        QCOMPARE(otherCloses, std::vector<TCloseAction> { caHide });
        QCOMPARE(result, mrCancel);
        QVERIFY(mainCloses.size() == 1);
    }

    void terminationEndsAModalRunAtOnceWithoutTheCloseHandler()
    {
        QStringList order;
        TModalResult result = mrNone;
        TModalResult boxResult = mrNone;
        Script script;
        script.WaitFor("the main window", [this] { return WidgetOf(Main)->isVisible(); });
        script.Do("run the other window", [&] {
            result = Other->ShowModal();
            order << "modal run returned";
            // A handler that goes on after termination: its message box closes at once.
            boxResult = Application->MessageBox("Unsichtbar", mbOK);
            order << "handler returned";
        });
        script.WaitFor("the modal window",
                       [this] { return QApplication::activeModalWidget() == WidgetOf(Other); });
        script.Do("queue an event, then terminate", [&] {
            // At once: the run returns before anything that was waiting is handled inside it.
            const auto waiting = [&] { order << "waiting event"; };
            QMetaObject::invokeMethod(qApp, waiting, Qt::QueuedConnection);
            Application->Terminate();
            order << "terminated";
        });
        QVERIFY2(RunToTheEnd(script), qPrintable(script.Failure()));
        order << MainLoopEnded;
        // The modal run breaks off without handling the waiting event, and the handler that called
        // it finishes first. Only then does the main loop deliver the event and end, still keeping
        // its own rule that termination queues behind what was waiting.
        QCOMPARE(order,
                 QStringList({ "terminated", "modal run returned", "handler returned", "waiting event",
                               MainLoopEnded }));
        // Both report mrCancel although nobody answered: the run was broken off, and the script
        // saw no box, as the last check confirms.
        QCOMPARE(result, mrCancel);
        QCOMPARE(boxResult, mrCancel);
        QVERIFY(otherCloses.empty());
        // Terminate() passes over the main window's close handler too; ending with Main->Close()
        // would have left an entry here.
        QVERIFY(mainCloses.empty());
        QVERIFY(script.Boxes().isEmpty());
    }

    void nestedRunsUnwindBeforeTheMainLoopEnds()
    {
        QStringList order;
        // The box runs its own loop inside the other window's modal run, which is itself inside
        // the main loop. One Terminate() has to end all three, from the innermost outwards.
        Part<TButton>(Other, "Done")->OnClick = [&] {
            Application->MessageBox("Innen", mbOK);
            order << "box returned";
        };
        Script script;
        script.WaitFor("the main window", [this] { return WidgetOf(Main)->isVisible(); });
        script.Do("run the other window", [&] {
            Other->ShowModal();
            order << "modal run returned";
        });
        script.WaitFor("the modal window",
                       [this] { return QApplication::activeModalWidget() == WidgetOf(Other); });
        script.Do("open a box inside it", [&] { testing::Key(WidgetOf(Other), Qt::Key_F); });
        script.WaitFor("the box", [] { return testing::ActiveBox() != nullptr; });
        script.Do("terminate from inside the box's run", [&] { Application->Terminate(); });
        QVERIFY2(RunToTheEnd(script), qPrintable(script.Failure()));
        order << MainLoopEnded;
        QCOMPARE(order, QStringList({ "box returned", "modal run returned", MainLoopEnded }));
    }

    void aTimerThatCannotBeHadFailsLoudly()
    {
        // A thread without an event loop has no timers to give.
        QString message;
        // The exception is caught inside the thread, since one that leaves a thread's function
        // ends the whole process.
        std::thread worker([&] {
            TTimer timer("Timer1");
            try {
                timer.SetEnabled(true);
                timer.HandleNeeded();
            } catch (const EOutOfResources& error) {
                message = QString::fromUtf8(error.what());
            }
        });
        // The join must come before message is read: the worker writes it, and nothing else orders
        // the two threads.
        worker.join();
        QCOMPARE(message, QStringLiteral("Nicht genügend Timer verfügbar"));
    }

    // Names must match in both directions. With true the handler map stays empty, so the design's
    // Button1Click finds nothing. With false that name resolves, but Button2Click is supplied as
    // well and no component uses it.
    void designNamesMustResolve_data()
    {
        QTest::addColumn<bool>("unknownHandler");
        QTest::newRow("design names a missing handler") << true;
        QTest::newRow("handler bound to nothing") << false;
    }

    void designNamesMustResolve()
    {
        QFETCH(bool, unknownHandler);
        // Has to be static, because the local type TBroken below may not use an ordinary local
        // variable of this function.
        static const TFormDesign design {
            .Name = "Broken",
            .Caption = "Kaputt",
            .ClientWidth = 100,
            .ClientHeight = 50,
            .Components
            = { { .Name = "Button1", .Kind = TKind::Button, .Caption = "Ja", .OnClick = "Button1Click" } },
        };
        struct TBroken : TForm {
            explicit TBroken(const THandlers& handlers)
                : TForm(design, handlers)
            {
            }
        };
        THandlers handlers;
        if (!unknownHandler) {
            handlers.emplace("Button1Click", TNotifyEvent([] {}));
            handlers.emplace("Button2Click", TNotifyEvent([] {}));
        }
        // The constructor itself must throw, so that a wrong name shows up before the form can be
        // used.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, TBroken { handlers });
    }
};

GRUEBELCHECK_TEST_MAIN(tst_WindowRules)
#include "tst_windowrules.moc"
