// The rules about the main window, modal runs and termination, over the fake realisation.

#include "Check.h"

#include "designs/TwoWindows.h"
#include "fake/FakeProgram.h"

#include "platform/Button.h"
#include "platform/Form.h"
#include "platform/Modality.h"
#include "platform/Timer.h"

#include <algorithm>

using namespace ui;
using fake::FakeProgram;

namespace {

// Checks how closing, modal runs, message boxes and termination act on each other, over the fake
// widget set. Most cases build a fresh Windows, queue closures, close requests or answers on
// program.Set, and then enter Run(), ShowModal() or MessageBox(), whose loop works the queue off
// in order. What must happen inside a loop is therefore posted before the loop is entered, and a
// closure that posts again and then opens a window or box places that work in the inner loop. The
// checks read the fake's log, parts and counters. The last two cases use FakeProgram directly, to
// look at window creation.
template <const TFormDesign& Design> class TDesigned : public TForm {
public:
    TDesigned()
        : TForm(Design, {})
    {
    }
};

// Two windows, the first the main window, each counting its close handler's calls.
struct Windows : FakeProgram {
    // The order of the two CreateForm calls decides which window is the main one. The handlers
    // capture this, so the object must stay where it was built, and they leave the close action
    // untouched, so the default action applies unless a case replaces them.
    Windows()
    {
        Application->CreateForm(Main);
        Application->CreateForm(Other);
        Main->OnClose = [this](TCloseAction&) { ++mainCloses; };
        Other->OnClose = [this](TCloseAction&) { ++otherCloses; };
    }

    // Matches a whole log line exactly, and a line logged several times still counts as logged.
    bool Logged(const std::string& line) const
    {
        return std::count(Set->Log.begin(), Set->Log.end(), line) > 0;
    }

    // Filled in by CreateForm, hence the null start.
    TDesigned<designs::MainDesign>* Main { nullptr };
    TDesigned<designs::OtherDesign>* Other { nullptr };
    int mainCloses { 0 };
    int otherCloses { 0 };
};

} // namespace

TEST_CASE("the first window created is the main window, and windows start hidden")
{
    Windows program;
    CHECK(program.Application->MainForm() == program.Main);
    CHECK(!program.Set->PartOf(*program.Main).Visible);
    CHECK(!program.Set->PartOf(*program.Other).Visible);
}

TEST_CASE("closing the main window by any path terminates, the main loop ends at the request")
{
    // Each way of closing: Close() from a handler, and a close request of the window system.
    for (const bool fromTheSystem : { false, true }) {
        const std::string row = fromTheSystem ? "close request" : "Close()";
        Windows program;
        if (fromTheSystem)
            program.Set->PostCloseRequest(*program.Main);
        else
            program.Set->Post([&] { program.Main->Close(); });
        // An event already waiting behind the close still runs before the loop ends.
        bool later = false;
        program.Set->Post([&] { later = true; });
        program.Application->Run();
        CHECK_EQ(program.mainCloses, 1, row);
        CHECK(program.Application->Terminated(), row);
        CHECK(later, row);
        // The count of one shows that the request ended the loop without another being started.
        CHECK_EQ(program.Set->MainLoops, 1, row);
        CHECK(program.Logged("main loop ended"), row);
    }
}

TEST_CASE("closing another window only hides it, after its close handler")
{
    Windows program;
    // Show and Close share one event, so the window is visible when it is closed and the log can
    // record its hiding.
    program.Set->Post([&] {
        program.Other->Show();
        program.Other->Close();
    });
    // Closing Other leaves the main loop running; this close of the main window is what lets Run()
    // return.
    program.Set->Post([&] { program.Main->Close(); });
    program.Application->Run();
    CHECK_EQ(program.otherCloses, 1);
    CHECK(!program.Set->PartOf(*program.Other).Visible);
    CHECK(program.Logged("hidden Other"));
    CHECK(program.Logged("main loop ended"));
}

TEST_CASE("a close handler that says caNone keeps the main window open")
{
    Windows program;
    // Replaces the counting handler of the fixture, so mainCloses stays at 0 in this case.
    program.Main->OnClose = [](TCloseAction& action) { action = caNone; };
    program.Set->Post([&] { program.Main->Close(); });
    // Drain() works off the queue without a main loop. Run() would wait for a termination that
    // this handler prevents.
    program.Set->Drain();
    CHECK(!program.Application->Terminated());
}

TEST_CASE("a modal run ends with its modal result, calls the close handler and hides the window")
{
    for (const TModalResult result : { mrOk, mrYes, mrNo }) {
        const std::string row = "result " + std::to_string(int(result));
        Windows program;
        // Posted first so that the result is set while the run is going, from inside its loop.
        program.Set->Post([&] { program.Other->SetModalResult(result); });
        const TModalResult returned = program.Other->ShowModal();
        CHECK_EQ(int(returned), int(result), row);
        CHECK(!program.Set->PartOf(*program.Other).Visible, row);
        // Shown once and hidden now: together with the check above, this tells a window that was
        // hidden again from one that never appeared.
        CHECK_EQ(program.Set->PartOf(*program.Other).TimesShown, 1, row);
        // The run, ended by its result, calls the close handler once.
        CHECK_EQ(program.otherCloses, 1, row);
    }
}

TEST_CASE("a close request in a modal run sets mrCancel, the run then calls the close handler")
{
    Windows program;
    program.Set->PostCloseRequest(*program.Other);
    CHECK_EQ(int(program.Other->ShowModal()), int(mrCancel));
    CHECK_EQ(program.otherCloses, 1);
    // Other is not the main window, so its close ends the run and leaves the program going.
    CHECK(!program.Application->Terminated());
}

TEST_CASE(
    "a close request to a window that a box blocks: the user's is refused, another program's goes through")
{
    // The user's brings the box forward and closes nothing. Another program's is a close request
    // all the same: a window that runs modally itself takes mrCancel, and its run ends, with its
    // close handler, once the box is answered; the main window, which runs no run of its own,
    // terminates, and the box closes at once.
    const struct {
        const char* row;
        TCloseSource source;
        bool mainWindow;
        // Read in the event right after the request. It is 1 just for the program's request to the
        // main window, whose close handler runs at once; a modal window's handler waits until its
        // run ends.
        int closesWhileTheBoxIsOpen;
        // mrOk is the test's own answer to the box; mrCancel means that termination closed the box
        // before the test could answer.
        TModalResult boxReturns;
        int closes; // at the end: a modal window's run calls its close handler when it ends
        TModalResult modalResult; // of the modal window, ended by the test after the box if not before
    } rows[] = {
        { "the user's, to the modal window under a box", TCloseSource::User, false, 0, mrOk, 1, mrOk },
        { "the user's, to the main window under a box", TCloseSource::User, true, 0, mrOk, 0, mrNone },
        { "another program's, to the modal window under a box", TCloseSource::Program, false, 0, mrOk, 1,
          mrCancel },
        { "another program's, to the main window under a box", TCloseSource::Program, true, 1, mrCancel, 1,
          mrNone },
    };
    for (const auto& row : rows) {
        Windows program;
        // The two windows have different template types, so one side is cast to TForm to give the
        // conditional a common type.
        TForm& blocked = row.mainWindow ? static_cast<TForm&>(*program.Main) : *program.Other;
        // A reference to the live counter, so the closure below and the check at the end read the
        // value of their own moment.
        const int& closes = row.mainWindow ? program.mainCloses : program.otherCloses;
        // No row expects -1, so a closure that never ran would fail the check.
        int closesWhileTheBoxIsOpen = -1;
        bool boxOpenAfterTheRequest = false;
        TModalResult boxReturned = mrNone;
        // The request and the inspection are queued before MessageBox opens, so the request is
        // handled in the box's loop. The inspection follows it, inside that loop if the box is
        // still open.
        program.Set->Post([&] {
            program.Set->PostCloseRequest(blocked, row.source);
            program.Set->Post([&] {
                boxOpenAfterTheRequest = program.Set->OpenBox() != nullptr;
                closesWhileTheBoxIsOpen = closes;
                // After the program's request to the main window the box is already gone, so there
                // is none to answer here.
                if (boxOpenAfterTheRequest)
                    program.Set->OpenBox()->Answer(mrOk);
                // One event later, ends what is still running, or the outer loop would not return.
                // A termination or modal result that the request brought about is left alone, so
                // the checks see it.
                program.Set->Post([&] {
                    // Needed for the user's request, which was refused. Terminate() calls no close
                    // handler, which is why that row expects 0 closes.
                    if (row.mainWindow && !program.Application->Terminated())
                        program.Application->Terminate();
                    // After the user's request the result is still mrNone and becomes mrOk; after
                    // the program's it is already mrCancel and stays so.
                    if (!row.mainWindow && program.Other->ModalResult() == mrNone)
                        program.Other->SetModalResult(mrOk);
                });
            });
            boxReturned = program.Application->MessageBox("Diese Taste tut leider nicht!", mbOK);
        });
        if (row.mainWindow) {
            program.Application->Run();
        } else {
            CHECK_EQ(int(program.Other->ShowModal()), int(row.modalResult), row.row);
            CHECK(!program.Application->Terminated(), row.row);
        }
        const bool refused = row.source == TCloseSource::User;
        // False for one row: the program's request to the main window gives refused = false and
        // !row.mainWindow = false. The other three leave the box open.
        CHECK_EQ(boxOpenAfterTheRequest, refused || !row.mainWindow, row.row);
        // Reads as "if refused, then logged"; for the program's requests it demands nothing.
        CHECK(!refused || program.Logged("activated box Diese Taste tut leider nicht!"), row.row);
        CHECK_EQ(closesWhileTheBoxIsOpen, row.closesWhileTheBoxIsOpen, row.row);
        CHECK_EQ(int(boxReturned), int(row.boxReturns), row.row);
        CHECK_EQ(closes, row.closes, row.row);
    }
}

TEST_CASE("a close handler that says caNone keeps the modal run going")
{
    Windows program;
    // Counts all calls of the handler, the accepting one included, so it ends at 2 although one
    // close was refused.
    int refusals = 0;
    program.Other->OnClose = [&](TCloseAction& action) {
        if (++refusals == 1)
            action = caNone;
    };
    // The first request meets caNone and the run goes on; the second finds the default action and
    // ends the run with mrCancel.
    program.Set->PostCloseRequest(*program.Other);
    program.Set->PostCloseRequest(*program.Other);
    CHECK_EQ(int(program.Other->ShowModal()), int(mrCancel));
    CHECK_EQ(refusals, 2);
}

TEST_CASE("termination ends a modal run at once with mrCancel, without the close handler")
{
    Windows program;
    bool waitingEventRanInsideTheRun = false;
    program.Set->Post([&] { program.Main->Close(); });
    // Stands behind the close in the queue. It would record true if the modal run still handled it
    // before returning.
    program.Set->Post([&] { waitingEventRanInsideTheRun = program.Set->NestedDepth > 0; });
    CHECK_EQ(int(program.Other->ShowModal()), int(mrCancel));
    CHECK_EQ(program.otherCloses, 0);
    CHECK(program.Logged("run ended by termination Other"));
    // The run returned before the event waiting behind the close was handled inside it.
    CHECK(!program.Set->Queue.empty());
    // The waiting event runs here, with no run open, so NestedDepth is 0 and the flag stays false.
    program.Set->Drain();
    CHECK(!waitingEventRanInsideTheRun);
}

TEST_CASE("termination ends every nested run, innermost first, then the main loop")
{
    Windows program;
    std::vector<std::string> order;
    // Each level of posting lands one loop deeper: this closure runs in the main loop, the next in
    // the run of Other, and the close in the loop of the box. Each push_back follows the call that
    // blocked, so the vector records the order in which the loops returned.
    program.Set->Post([&] {
        program.Set->Post([&] {
            program.Set->Post([&] { program.Main->Close(); });
            program.Application->MessageBox("innen", mbOK);
            order.push_back("box returned");
        });
        program.Other->ShowModal();
        order.push_back("run returned");
    });
    program.Application->Run();
    order.push_back("main loop returned");
    // The extra parentheses keep the commas in the braces from splitting the macro's argument.
    CHECK((order == std::vector<std::string> { "box returned", "run returned", "main loop returned" }));
    CHECK_EQ(program.otherCloses, 0);
}

TEST_CASE("termination ends the toolkit's own loops too (a menu being tracked)")
{
    Windows program;
    program.Set->Post([&] {
        // Queued before the system loop starts, so the termination comes from inside that loop.
        program.Set->Post([&] { program.Main->Close(); });
        program.Set->RunSystemLoop();
    });
    program.Application->Run();
    CHECK(program.Logged("system loop ended"));
    CHECK(program.Logged("main loop ended"));
}

TEST_CASE("a run started after termination ends before it begins, its window is never shown")
{
    Windows program;
    // Called directly with no loop running; it terminates the program all the same, and
    // ShowModal() below meets that state.
    program.Main->Close();
    CHECK_EQ(int(program.Other->ShowModal()), int(mrCancel));
    CHECK_EQ(program.Set->PartOf(*program.Other).TimesShown, 0);
    CHECK_EQ(program.otherCloses, 0);
}

TEST_CASE("message boxes after termination close at once, unseen, one after the other")
{
    for (const TMsgButtons buttons : { mbOK, mbYesNo }) {
        const std::string row = buttons == mbOK ? "OK" : "Yes/No";
        Windows program;
        const TModalResult answer = buttons == mbOK ? mrOk : mrYes;
        // The answer is queued before the box opens and is picked up by the box's own loop.
        program.Set->PostAnswer(answer);
        CHECK_EQ(int(program.Application->MessageBox("vorher", buttons)), int(answer), row);
        program.Main->Close();
        // No answer is queued for this box or the next, so mrCancel comes from the termination
        // alone.
        CHECK_EQ(int(program.Application->MessageBox("danach", buttons)), int(mrCancel), row);
        CHECK_EQ(int(program.Application->MessageBox("und noch eins", buttons)), int(mrCancel), row);
        // What the user saw: the first box only.
        CHECK_EQ(program.Set->BoxesShown.size(), std::size_t(1), row);
        CHECK_EQ(program.Set->BoxesShown.front(), std::string("vorher"), row);
    }
}

TEST_CASE("a message box answers what the user chose, closed without a button it is mrCancel")
{
    const struct {
        const char* row;
        TMsgButtons buttons;
        // mrNone stands for closing the box without a button.
        TModalResult chosen;
        // Differs from the choice in the last row alone, where mrNone becomes mrCancel, so a
        // caller gets a definite result.
        TModalResult returned;
    } rows[] = {
        { "OK", mbOK, mrOk, mrOk },
        { "Yes", mbYesNo, mrYes, mrYes },
        { "No", mbYesNo, mrNo, mrNo },
        { "closed", mbYesNo, mrNone, mrCancel },
    };
    for (const auto& row : rows) {
        Windows program;
        program.Set->PostAnswer(row.chosen);
        CHECK_EQ(int(program.Application->MessageBox("Frage?", row.buttons)), int(row.returned), row.row);
        CHECK(program.Set->OpenBox() == nullptr, row.row);
    }
}

TEST_CASE("the message box's caption is the application title")
{
    Windows program;
    std::string title;
    // Runs in the box's loop, the one time when OpenBox() has a box to give. Without the Answer,
    // MessageBox() would not return.
    program.Set->Post([&] {
        title = program.Set->OpenBox()->Title();
        program.Set->OpenBox()->Answer(mrOk);
    });
    program.Application->MessageBox("Text", mbOK);
    CHECK_EQ(title, std::string("Grübelcheck"));
}

TEST_CASE("a window blocked by a modal run is known as blocked, the modal one and none else is not")
{
    Windows program;
    // A reference, so the same name shows the state before, during and after the run.
    const auto& runs = program.Application->ModalRuns();
    program.Set->Post([&] {
        CHECK(runs.Blocked(&program.Set->PartOf(*program.Main)));
        CHECK(!runs.Blocked(&program.Set->PartOf(*program.Other)));
        // Ends the run from within; the check after ShowModal() then finds the main window free
        // again.
        program.Other->Close();
    });
    CHECK(!runs.Blocked(&program.Set->PartOf(*program.Main)));
    program.Other->ShowModal();
    CHECK(!runs.Blocked(&program.Set->PartOf(*program.Main)));
}

TEST_CASE(
    "while a run winds up, its window hidden and its loop not yet returned, the run beneath has the input")
{
    Windows program;
    const auto& runs = program.Application->ModalRuns();
    const auto& main = program.Set->PartOf(*program.Main);
    const auto& other = program.Set->PartOf(*program.Other);
    program.Set->Post([&] { // in the run of Other
        program.Set->Post([&] { // in the run of a box over it
            fake::FakeBox& box = *program.Set->OpenBox();
            // While the box is visible it is the innermost run, so even the modal window beneath
            // it is blocked.
            CHECK(runs.Innermost() == &box.Window);
            CHECK(runs.Blocked(&other));
            // The box has hidden; its loop returns only when it is told, a little later.
            box.Window.Hide();
            // Posted so that it runs between the hiding and the return of the box's loop. The
            // hidden box no longer counts as innermost, so Other takes input again, while the main
            // window stays blocked by the run of Other.
            program.Set->Post([&] {
                CHECK(runs.WindingUp());
                CHECK(runs.Innermost() == &other);
                CHECK(!runs.Blocked(&other));
                CHECK(runs.Blocked(&main));
                box.Answer(mrOk);
            });
        });
        // Hiding the window did not settle the result; the later Answer(mrOk) did.
        CHECK_EQ(program.Application->MessageBox("Gleich vorbei", mbOK), mrOk);
        CHECK(!runs.WindingUp());
        program.Other->Close();
    });
    program.Other->ShowModal();
    CHECK(!runs.Running());
}

TEST_CASE("a timer that cannot be had fails loudly when the window is created")
{
    // Static because a reference template argument must name an object with static storage
    // duration, which an ordinary local lacks.
    static const TFormDesign design {
        .Name = "Timed",
        .Caption = "Uhr",
        .Components = { { .Name = "Timer1", .Kind = TKind::Timer, .Interval = 1000 } },
    };
    // The setting is handed to the constructor, so timers are already unavailable when the form is
    // created.
    FakeProgram program([](fake::FakeWidgetset& set) { set.TimersAvailable = false; });
    TDesigned<design>* form = nullptr;
    // Stays empty if nothing is thrown, and the check below then fails.
    std::string message;
    try {
        program.Application->CreateForm(form);
    } catch (const EOutOfResources& error) {
        message = error.what();
    }
    CHECK_EQ(message, std::string("Nicht genügend Timer verfügbar"));
}

TEST_CASE("native parts are made once the window is whole, not while it is built")
{
    FakeProgram program;
    // Derives from TForm directly because it has to look at the widget set inside its own
    // constructor, after TForm's constructor has finished and before CreateForm returns.
    struct TProbe : TForm {
        TProbe()
            : TForm(designs::MainDesign, {})
        {
            partsWhileBuilt = Set().Controls.size();
        }
        // Goes through the global Application, as a local class cannot use the function's variable
        // program. The cast is unchecked and holds only while the application runs over the fake.
        static fake::FakeWidgetset& Set()
        {
            return static_cast<fake::FakeWidgetset&>(Application->Widgetset());
        }
        std::size_t partsWhileBuilt;
    };
    TProbe* probe = nullptr;
    program.Application->CreateForm(probe);
    CHECK_EQ(probe->partsWhileBuilt, std::size_t(0));
    // The count goes from 0 in the constructor to 2 here, so the parts were made between the two,
    // within CreateForm.
    CHECK_EQ(program.Set->Controls.size(), std::size_t(2)); // the window and its button
}

NEUTRAL_TEST_MAIN
