// Time per jump of the Ja button: the program's test window against the plain-Qt twin's, in one
// process and on one display. Each movement comes in as the window system delivers it, and its
// repaint is painted and handed to the display before the next one. Rounds alternate between
// the two windows; the line printed gives the median time per jump over the rounds, in µs.
// Usage: bench_jump [ROUNDS] [JUMPS PER ROUND] [program|twin]
// Naming one of the two jumps only that one, e.g. for instruction counts under callgrind with
// --toggle-collect='*MoveOntoJa*'.

#include "Twin.h"

#include "app/Roster.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/qt/QtParts.h"
#include "windows/TestWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Subject {
    const char* name;
    QWidget* window;
    std::function<QWidget*()> ja;
    std::function<void(bool)> show;
    std::vector<double> microseconds;
};

// One pointer movement onto the middle of the Ja button, then its repaint on the display.
void MoveOntoJa(const Subject& subject)
{
    QWidget* ja = subject.ja();
    const QPoint local = ja->mapTo(subject.window, ja->rect().center());
    qt_handleMouseEvent(subject.window->windowHandle(), local, subject.window->mapToGlobal(local),
                        Qt::NoButton, Qt::NoButton, QEvent::MouseMove, Qt::NoModifier, 0);
    QCoreApplication::sendPostedEvents();
    QGuiApplication::sync();
}

int Fail(const char* subject, const char* what)
{
    std::fprintf(stderr, "bench_jump: %s: %s\n", subject, what);
    return 1;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const int jumps = argc > 2 ? std::max(1, std::atoi(argv[2])) : 300;
    const std::string only = argc > 3 ? argv[3] : "";
    ui::TApplication application(argc, argv);
    CreateWindows(application);
    const std::unique_ptr<QWidget> twinWindow(twin::TestWindow());

    Subject program { "program",
                      ui::qt::WidgetOf(Form1),
                      [] { return ui::qt::WidgetOf(Form1->Button1); },
                      [](bool shown) { shown ? Form1->Show() : Form1->Hide(); },
                      {} };
    Subject plain { "twin",
                    twinWindow.get(),
                    [&] { return twin::JaButton(twinWindow.get()); },
                    [&](bool shown) {
                        if (!shown)
                            return twinWindow->hide();
                        twinWindow->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
                        twinWindow->showMaximized();
                    },
                    {} };

    for (int round = 0; round < rounds; ++round) {
        for (Subject* subject :
             round % 2 ? std::vector { &plain, &program } : std::vector { &program, &plain }) {
            if (!only.empty() && only != subject->name) {
                subject->microseconds.push_back(0);
                continue;
            }
            subject->show(true);
            if (!QTest::qWaitForWindowExposed(subject->window))
                return Fail(subject->name, "its window was not exposed");
            const QPoint before = subject->ja()->pos();
            MoveOntoJa(*subject);
            if (subject->ja()->pos() == before)
                return Fail(subject->name, "the Ja button did not jump");
            QElapsedTimer clock;
            clock.start();
            for (int i = 0; i < jumps; ++i)
                MoveOntoJa(*subject);
            subject->microseconds.push_back(double(clock.nsecsElapsed()) / 1000.0 / jumps);
            subject->show(false);
        }
    }
    std::printf("jump_program_us=%.2f jump_twin_us=%.2f\n", Median(program.microseconds),
                Median(plain.microseconds));
    return 0;
}
