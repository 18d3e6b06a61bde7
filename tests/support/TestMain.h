#pragma once

#include "platform/Application.h"

#include <QTest>

// One application object per test process, on the offscreen platform unless told otherwise.
// CTest runs every test function (and data row) in a process of its own, as the program
// would run: module-level state starts fresh, and a terminated application is never reused.
#define GRUEBELCHECK_TEST_MAIN(TestClass)                                                                    \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                  \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                         \
        ui::TApplication application(argc, argv);                                                            \
        application.SetTitle("Grübelcheck");                                                                 \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
