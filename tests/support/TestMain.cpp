// The main function of every test program. It is compiled into each program, so the application
// type follows the Qt modules that program links.
#include "TestMain.h"

#include <QtCore/QTranslator>

#include <cstdio>
#include <cstring>
#include <vector>

#if defined(QT_WIDGETS_LIB)
#include <QtWidgets/QApplication>
using TestApplication = QApplication;
#elif defined(QT_GUI_LIB)
#include <QtGui/QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QtCore/QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char *argv[])
{
    const TestRegistry::Entry test = argc > 1 ? TestRegistry::find(argv[1]) : TestRegistry::Entry{};
    if (!test.factory && !test.helper) {
        std::fprintf(stderr, "usage: %s <test> [QtTest options]\ntests:\n", argv[0]);
        TestRegistry::printNames();
        return 2;
    }
    // QtTest reads its options after the program name; the test's name is ours.
    std::vector<char *> arguments{argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    int count = int(arguments.size());

    IsolatedFolders isolatedFolders;
    if (test.prepare)
        test.prepare();
    TestApplication app(count, arguments.data());
    app.setApplicationName(QStringLiteral("Tindrel"));
    app.setOrganizationName(QStringLiteral("Tindrel"));
    // Counts read in English as in the application (its plural forms, present when the program
    // links the formatters).
    QTranslator pluralForms;
    if (pluralForms.load(QStringLiteral("tindrel_en"), QStringLiteral(":/i18n")))
        app.installTranslator(&pluralForms);
    if (test.helper)
        return test.helper(app.arguments());
    const std::unique_ptr<QObject> testObject = test.factory();
    return QTest::qExec(testObject.get(), count, arguments.data());
}
