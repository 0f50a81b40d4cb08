#include "Platform/Log.h"

#include <QtCore/QLibraryInfo>
#include <QtCore/QLocale>
#include <QtCore/QTranslator>
#include <QtQml/QQmlApplicationEngine>
#include <QtWidgets/QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tindrel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tindrel"));
    QApplication::setOrganizationName(QStringLiteral("Tindrel"));
    QApplication::setOrganizationDomain(QStringLiteral("quelmarsh.com"));
    QApplication::setApplicationVersion(QStringLiteral(TINDREL_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("com.quelmarsh.tindrel"));

    QTranslator translator;
    if (translator.load(QLocale(), QStringLiteral("tindrel"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        QApplication::installTranslator(&translator);

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Tindrel/qml/Main.qml")));
    return QApplication::exec();
}
