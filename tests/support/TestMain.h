#pragma once

#include "platform/Application.h"

#include <QTest>

namespace testing {

// The offscreen platform, unless the test's environment chose another.
inline void ChooseOffscreenUnlessTold()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The command line of the program started by its name alone, for ui::RunProgram.
struct ProgramArguments {
    ProgramArguments() = default;
    ProgramArguments(const ProgramArguments&) = delete;
    ProgramArguments& operator=(const ProgramArguments&) = delete;

    int argc { 1 };
    char name[13] = "gruebelcheck";
    char* argv[2] { name, nullptr };
};

} // namespace testing

// One application object per test process, on the offscreen platform unless told otherwise.
// CTest runs every test function (and data row) in a process of its own, as the program
// would run: module-level state starts fresh, and a terminated application is never reused.
#define GRUEBELCHECK_TEST_MAIN(TestClass)                                                                    \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        testing::ChooseOffscreenUnlessTold();                                                                \
        ui::TApplication application(argc, argv);                                                            \
        application.SetTitle("Grübelcheck");                                                                 \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }

// For suites whose tests start the program themselves, each through ui::RunProgram.
#define GRUEBELCHECK_TEST_MAIN_WITHOUT_APPLICATION(TestClass)                                                \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        testing::ChooseOffscreenUnlessTold();                                                                \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
