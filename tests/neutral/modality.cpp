// Input while modal runs are in progress, and what a handler's exception does, over the fake
// realisation. Keys are typed as a realisation delivers them: through the layer's rules, the
// key going down and its character together (as Qt reports them) or apart (as the classic
// desktop does).

#include "Check.h"

#include "fake/FakeProgram.h"

#include "platform/Button.h"
#include "platform/Form.h"
#include "platform/Modality.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

using namespace ui;
using fake::FakeBox;
using fake::FakeProgram;
using fake::FakeWidgetset;

namespace {

const TFormDesign MainDesign {
    .Name = "Main",
    .Caption = "Haupt",
    .ClientWidth = 240,
    .ClientHeight = 80,
    .KeyPreview = true,
    .Components = {
        { .Name = "Go", .Kind = TKind::Button, .Left = 8, .Top = 8, .Width = 100, .Height = 25, .Caption = "Los" },
    },
};

const TFormDesign OtherDesign {
    .Name = "Other",
    .Caption = "Neben",
    .ClientWidth = 200,
    .ClientHeight = 60,
    .KeyPreview = true,
    .Components = {},
};

template <const TFormDesign& Design> class TDesigned : public TForm {
public:
    TDesigned()
        : TForm(Design, {})
    {
    }
    TButton& Go() const { return dynamic_cast<TButton&>(*FindComponent("Go")); }
};

// The main window shown, another window to run modally over it; each writes down the
// characters its key filter sees, after its initial ("Mx", "Ox").
struct Typing : FakeProgram {
    Typing()
    {
        Application->CreateForm(Main);
        Application->CreateForm(Other);
        Main->OnKeyPress = [this](char32_t& key) { Seen += "M" + std::string(1, char(key)); };
        Other->OnKeyPress = [this](char32_t& key) { Seen += "O" + std::string(1, char(key)); };
        Main->Show();
    }

    const IModalWindow& Window(const TForm& form) const { return Set->PartOf(form); }
    void Type(const IModalWindow& window, char letter)
    {
        const auto upper = char32_t(letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter);
        Set->PostTypedKey(window, { int(upper), 0 }, { char32_t(letter), 0 });
    }
    void Enter(const IModalWindow& window) { Set->PostTypedKey(window, { vkReturn, 0 }, { U'\r', 0 }); }
    bool Logged(const std::string& line) const
    {
        return std::count(Set->Log.begin(), Set->Log.end(), line) > 0;
    }
    // The lines of the log from the first that starts so.
    std::vector<std::string> LogFrom(const std::string& start) const
    {
        const auto first = std::find_if(Set->Log.begin(), Set->Log.end(),
                                        [&](const std::string& line) { return line.starts_with(start); });
        return { first, Set->Log.end() };
    }

    TDesigned<MainDesign>* Main { nullptr };
    TDesigned<OtherDesign>* Other { nullptr };
    std::string Seen;
};

// What stderr says while a case runs: each case runs in a process of its own.
class StderrCapture {
public:
    // A file of the case's own: cases may run at the same time in the same folder.
    explicit StderrCapture(const char* caseName)
        : m_path(std::string("neutral-modality-stderr-") + caseName + ".txt")
    {
        std::fflush(stderr);
        m_open = std::freopen(m_path.c_str(), "w", stderr) != nullptr;
    }
    ~StderrCapture() { std::remove(m_path.c_str()); }
    std::vector<std::string> Lines() const
    {
        std::fflush(stderr);
        std::ifstream file(m_path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }
    bool Open() const { return m_open; }

private:
    std::string m_path;
    bool m_open { false };
};

} // namespace

TEST_CASE("a key typed into a window that a run blocks goes to the innermost modal window")
{
    const struct {
        const char* row;
        bool otherRuns;
        bool typedIntoMain;
        const char* seen;
    } rows[] = {
        { "no run: the window it was typed into", false, true, "Mx" },
        { "typed into the window beneath the run: the run's window", true, true, "Ox" },
        { "typed into the run's window: that one", true, false, "Ox" },
    };
    for (const auto& row : rows) {
        const std::string name = std::string(row.row);
        Typing program;
        program.Type(program.Window(row.typedIntoMain ? static_cast<TForm&>(*program.Main) : *program.Other),
                     'x');
        if (row.otherRuns) {
            program.Set->Post([&] { program.Other->Close(); });
            program.Other->ShowModal();
        } else {
            program.Set->Drain();
        }
        CHECK_EQ(program.Seen, std::string(row.seen), name);
    }
}

TEST_CASE("a key typed into any window while a box is open goes to the box, by the box's keys")
{
    const struct {
        const char* row;
        TMsgButtons buttons;
        char letter; // 0: Enter
        TModalResult chosen;
    } rows[] = {
        { "Enter chooses the focused button", mbYesNo, 0, mrYes },
        { "a button's letter chooses it", mbYesNo, 'n', mrNo },
        { "a letter of no button is nothing to the box", mbOK, 'x', mrNone },
    };
    for (const auto& row : rows) {
        const std::string name = std::string(row.row);
        Typing program;
        TModalResult answer = mrNone;
        program.Set->Post([&] {
            FakeBox& box = *program.Set->OpenBox();
            const IModalWindow& main = program.Window(*program.Main);
            row.letter ? program.Type(main, row.letter) : program.Enter(main);
            program.Set->Post([&] {
                // A box still open has seen nothing it takes; close it as the user would.
                if (program.Set->OpenBox() == &box)
                    box.Answer(mrCancel);
            });
        });
        answer = program.Application->MessageBox("Frage", row.buttons);
        CHECK_EQ(int(answer), int(row.chosen == mrNone ? mrCancel : row.chosen), name);
        CHECK_EQ(program.Seen, std::string(), name);
    }
}

TEST_CASE("keys typed while a run winds up wait, then go on in the order typed, each once")
{
    Typing program;
    int boxes = 0;
    program.Other->OnKeyPress = [&](char32_t& key) {
        program.Seen += "O" + std::string(1, char(key));
        if (key == U'q') {
            ++boxes;
            program.Application->MessageBox("Noch eine", mbOK);
        }
        if (key == U's')
            program.Other->Close();
    };
    const IModalWindow& other = program.Window(*program.Other);
    program.Set->Post([&] { // in the run of Other: a box over it
        program.Set->Post([&] {
            FakeBox& box = *program.Set->OpenBox();
            // The box has hidden; its run returns only when it is told, a little later.
            box.Window.Hide();
            program.Type(other, 'q'); // opens a box when it comes
            program.Enter(other); // answers that box
            program.Type(other, 's');
            program.Set->Post([&box] { box.Answer(mrOk); });
        });
        program.Application->MessageBox("Gleich vorbei", mbOK);
    });
    program.Other->ShowModal();
    CHECK_EQ(program.Seen, std::string("OqOs"));
    CHECK_EQ(boxes, 1);
    CHECK_EQ(program.Set->BoxesShown.size(), std::size_t(2));
}

TEST_CASE("keys typed while a box winds up go to the box its handler opens next, and then on in order")
{
    Typing program;
    program.Other->OnKeyPress = [&](char32_t& key) {
        program.Seen += "O" + std::string(1, char(key));
        program.Other->Close();
    };
    const IModalWindow& other = program.Window(*program.Other);
    TModalResult second = mrNone;
    program.Set->Post([&] { // in the run of Other: a box, and the next as soon as it returns
        program.Set->Post([&] {
            FakeBox& box = *program.Set->OpenBox();
            box.Window.Hide(); // hidden; its run returns when it is told
            program.Enter(other); // for the next box
            program.Set->Post([&box] { box.Answer(mrOk); });
            program.Type(other, 'x'); // typed after Enter, for Other again
        });
        program.Application->MessageBox("Erste", mbOK);
        second = program.Application->MessageBox("Zweite", mbYesNo);
    });
    program.Other->ShowModal();
    CHECK_EQ(int(second), int(mrYes));
    CHECK_EQ(program.Seen, std::string("Ox"));
}

TEST_CASE("a run opens over the active window and gives the activation back to it")
{
    const struct {
        const char* row;
        bool mainActive; // when the run begins; else no window of the program is active
        std::vector<std::string> log;
    } rows[] = {
        { "the main window active",
          true,
          { "modal Other over Main", "shown Other", "hidden Other", "run ended Other", "activated Main" } },
        { "none active: over no window, and no window gets the activation",
          false,
          { "modal Other over nothing", "shown Other", "hidden Other", "run ended Other" } },
    };
    for (const auto& row : rows) {
        Typing program;
        if (!row.mainActive)
            program.Set->Active = nullptr;
        program.Set->Post([&] { program.Other->Close(); });
        program.Other->ShowModal();
        CHECK(program.LogFrom("modal Other") == row.log, row.row);
    }
}

TEST_CASE("a box whose opener has gone opens over the innermost run, which gets the activation back")
{
    Typing program;
    program.Set->Post([&] { // in the run of Other: the window system has no active window now
        program.Set->Active = nullptr;
        program.Set->PostAnswer(mrOk);
        program.Application->MessageBox("Wohin?", mbOK);
        CHECK(program.Set->Active == &program.Window(*program.Other));
        program.Other->Close();
    });
    program.Other->ShowModal();
    CHECK(program.Logged("box over Other"));
    CHECK(program.Logged("activated Other"));
    CHECK(program.Set->Active == &program.Window(*program.Main));
}

TEST_CASE("a box opens over the innermost run when the window system still names a hidden window active")
{
    // A window system may name a window active for a while after it has hidden (Qt does, until
    // the window manager says otherwise): that window is no opener.
    Typing program;
    program.Set->Post([&] { // in the run of Other
        program.Main->Hide();
        program.Set->Active = &program.Set->PartOf(*program.Main);
        program.Set->PostAnswer(mrOk);
        program.Application->MessageBox("Wohin?", mbOK);
        program.Other->Close();
    });
    program.Other->ShowModal();
    CHECK(program.Logged("box over Other"));
    CHECK(!program.Logged("box over Main"));
    CHECK(program.Logged("activated Other"));
    CHECK(!program.Logged("activated Main"));
}

TEST_CASE("after termination a run's end gives the activation to no window")
{
    Typing program;
    program.Set->Post([&] { program.Main->Close(); });
    program.Other->ShowModal();
    CHECK(program.Logged("run ended by termination Other"));
    CHECK(!program.Logged("activated Main"));
}

TEST_CASE("a run is taken off the stack and its window hidden when an exception leaves its loop")
{
    Typing program;
    bool left = false;
    try {
        program.Other->ShowModal(); // the fake's loop throws: no event comes
    } catch (const fake::TStuck&) {
        left = true;
    }
    CHECK(left);
    CHECK(!program.Application->ModalRuns().Running());
    CHECK(!program.Set->PartOf(*program.Other).Visible);
    CHECK(program.Logged("run ended Other"));
}

TEST_CASE("a handler's exception at start-up ends the program with exit code 1 and one line, no run left")
{
    const StderrCapture stderrText("start-up");
    CHECK(stderrText.Open());
    bool runReturned = false;
    bool runsLeft = true;
    const int status = RunProgram([] { return std::make_unique<FakeWidgetset>(); },
                                  [&](TApplication& application) {
                                      TDesigned<MainDesign>* main = nullptr;
                                      TDesigned<OtherDesign>* other = nullptr;
                                      application.CreateForm(main);
                                      application.CreateForm(other);
                                      main->Go().OnClick
                                          = [] { throw std::runtime_error("Kaputt beim Start"); };
                                      auto& set = dynamic_cast<FakeWidgetset&>(application.Widgetset());
                                      // Thrown in the run, as a timer's handler would.
                                      set.Post([main] { main->Go().Click(); });
                                      main->Show();
                                      other->ShowModal();
                                      runReturned = true;
                                      runsLeft = application.ModalRuns().Running();
                                      application.Run();
                                  });
    CHECK_EQ(status, 1);
    CHECK(runReturned);
    CHECK(!runsLeft);
    const std::vector<std::string> lines = stderrText.Lines();
    CHECK_EQ(lines.size(), std::size_t(1));
    CHECK(!lines.empty() && lines.front().ends_with(": Kaputt beim Start"));
}

TEST_CASE("a handler's exception while the program runs is shown in a box, and the program goes on")
{
    const StderrCapture stderrText("running");
    const struct {
        const char* row;
        bool inRun; // thrown inside a modal run
    } rows[] = { { "in the main loop", false }, { "inside a modal run", true } };
    for (const auto& row : rows) {
        Typing program;
        program.Main->Go().OnClick = [] { throw std::runtime_error("Kaputt"); };
        bool wentOn = false;
        const auto throwThenGoOn = [&] {
            // A click as the toolkit delivers it: its handler throws.
            program.Set->Post([&] { program.Main->Go().Click(); });
            program.Set->PostAnswer(mrOk);
            program.Set->Post([&] {
                wentOn = true;
                CHECK_EQ(program.Application->ModalRuns().Running(), row.inRun, row.row);
                row.inRun ? program.Other->Close() : program.Main->Close();
            });
        };
        program.Set->Post([&] {
            if (!row.inRun) {
                throwThenGoOn();
                return;
            }
            program.Set->Post(throwThenGoOn);
            program.Other->ShowModal();
            program.Main->Close();
        });
        program.Application->Run();
        CHECK(wentOn, row.row);
        CHECK(program.Set->BoxesShown == std::vector<std::string> { "Kaputt" }, row.row);
        CHECK(!program.Application->ModalRuns().Running(), row.row);
    }
    const std::vector<std::string> lines = stderrText.Lines();
    CHECK(std::count_if(lines.begin(), lines.end(),
                        [](const std::string& line) { return line.ends_with(": Kaputt"); })
          == 2);
}

NEUTRAL_TEST_MAIN
