#pragma once

// A small test runner for the neutral suites, which link no toolkit. Each case is a function
// registered by TEST_CASE; a table of rows is a loop in one case, each row named in CHECK's
// message. The executable lists its cases (--list) and runs one (its name as the argument) or
// all; CTest runs each case in a process of its own, as the program runs, so that the windows'
// module-level counters start fresh. The exit code is non-zero when a check failed, when a case
// threw, or when a case checked nothing.

#include <cstdio>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace check {

struct Case {
    std::string name;
    std::function<void()> run;
};

inline std::vector<Case>& Cases()
{
    static std::vector<Case> cases;
    return cases;
}

struct Registration {
    Registration(const char* name, std::function<void()> run) { Cases().push_back({ name, std::move(run) }); }
};

// A table whose rows run as cases of their own, named "name: row".
struct TableRegistration {
    template <class Row, std::size_t N>
    TableRegistration(const char* name, const Row (&table)[N], void (*run)(const Row&))
    {
        for (const Row& row : table)
            Cases().push_back({ std::string(name) + ": " + row.row, [run, &row] { run(row); } });
    }
};

struct Counts {
    int checks = 0;
    int failures = 0;
};

inline Counts& Current()
{
    static Counts counts;
    return counts;
}

inline bool Report(bool passed, const char* expression, const std::string& row, const char* file, int line)
{
    ++Current().checks;
    if (!passed) {
        ++Current().failures;
        std::printf("FAIL %s:%d: %s%s%s\n", file, line, expression,
                    row.empty() ? "" : "  [row: ", row.empty() ? "" : (row + "]").c_str());
    }
    return passed;
}

template <class A, class B> std::string Shown(const A& actual, const B& expected)
{
    std::ostringstream text;
    if constexpr (requires { text << actual << expected; })
        text << " (got " << actual << ", expected " << expected << ")";
    return text.str();
}

int Main(int argc, char** argv);

} // namespace check

#define CHECK_CONCAT2(a, b) a##b
#define CHECK_CONCAT(a, b) CHECK_CONCAT2(a, b)
#define TEST_CASE(name)                                                                                      \
    static void CHECK_CONCAT(test_, __LINE__)();                                                             \
    static const check::Registration CHECK_CONCAT(registration_, __LINE__)(name,                             \
                                                                           CHECK_CONCAT(test_, __LINE__));   \
    static void CHECK_CONCAT(test_, __LINE__)()

// One case per row of `table`, an array whose elements name themselves in a member `row`;
// `entry` is the row in the body.
#define TEST_ROWS(name, table, entry)                                                                        \
    static void CHECK_CONCAT(test_, __LINE__)(const std::remove_cvref_t<decltype((table)[0])>& entry);       \
    static const check::TableRegistration CHECK_CONCAT(registration_, __LINE__)(                             \
        name, table, CHECK_CONCAT(test_, __LINE__));                                                         \
    static void CHECK_CONCAT(test_, __LINE__)(const std::remove_cvref_t<decltype((table)[0])>& entry)

// CHECK(condition) or CHECK(condition, row); CHECK_EQ(actual, expected) or with a row.
#define CHECK(condition, ...)                                                                                \
    check::Report(bool(condition), #condition, std::string(__VA_ARGS__), __FILE__, __LINE__)
#define CHECK_EQ(actual, expected, ...)                                                                      \
    [&] {                                                                                                    \
        const auto& a_ = (actual);                                                                           \
        const auto& e_ = (expected);                                                                         \
        return check::Report(a_ == e_,                                                                       \
                             (std::string(#actual " == " #expected) + check::Shown(a_, e_)).c_str(),         \
                             std::string(__VA_ARGS__), __FILE__, __LINE__);                                  \
    }()

#define NEUTRAL_TEST_MAIN                                                                                    \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        return check::Main(argc, argv);                                                                      \
    }
