// The window tests build into one program, mochuan_ui_tests, which runs the test class named by its first
// argument (ctest runs one class a process, as before). Each test file registers its class here in place of a
// main of its own.
#pragma once

#include <QApplication>
#include <QTest>

namespace mochuan::testing {

using UiTestMain = int (*)(int argc, char** argv);

// Records the main of the test class `name`; called while the program starts.
bool RegisterUiTest(const char* name, UiTestMain run);

// What QTEST_MAIN runs for a widgets test: an application at 96 dpi, then the class's tests.
template <typename TestClass>
int RunUiTest(int argc, char** argv) {
    QTest::Internal::callInitMain<TestClass>();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestClass test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace mochuan::testing

// In place of QTEST_MAIN(TestClass).
#define MOCHUAN_UI_TEST(TestClass) MOCHUAN_UI_TEST_MAIN(TestClass, ::mochuan::testing::RunUiTest<TestClass>)

// A test class with a main of its own: `run` takes the program's arguments without the class's name.
#define MOCHUAN_UI_TEST_MAIN(TestClass, run)                 \
    namespace {                                              \
    [[maybe_unused]] const bool kRegistered##TestClass =     \
        ::mochuan::testing::RegisterUiTest(#TestClass, run); \
    }
