/*
 * Runs the registered cases in order, or those whose name equals the first argument. Each starts
 * from zeroed counters, so its verdict rests on its own checks and on whether it threw. A run
 * returns 0 when all passed, 1 after a failure, 2 when none ran.
 */
#include "Check.h"

#include <cstring>
#include <exception>

namespace check {

int Main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--list") == 0) {
        for (const Case& entry : Cases())
            std::printf("%s\n", entry.name.c_str());
        return 0;
    }
    int failed = 0;
    int ran = 0;
    for (const Case& entry : Cases()) {
        if (argc > 1 && entry.name != argv[1])
            continue;
        ++ran;
        Current() = {};
        try {
            entry.run();
        } catch (const std::exception& error) {
            ++Current().failures;
            std::printf("FAIL %s: threw: %s\n", entry.name.c_str(), error.what());
        }
        // A throw before the first check already counts as a failure and is not reported again
        // here.
        if (Current().checks == 0 && Current().failures == 0) {
            ++Current().failures;
            std::printf("FAIL %s: checked nothing\n", entry.name.c_str());
        }
        std::printf("%s %s (%d checks)\n", Current().failures ? "FAILED" : "PASSED", entry.name.c_str(),
                    Current().checks);
        if (Current().failures)
            ++failed;
    }
    if (ran == 0) {
        std::printf("no case named %s\n", argc > 1 ? argv[1] : "");
        return 2;
    }
    return failed == 0 ? 0 : 1;
}

} // namespace check
