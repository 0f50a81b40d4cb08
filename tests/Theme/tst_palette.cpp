#include "Theme/TindrelLocalization.h"
#include "Theme/TindrelPalette.h"
#include "Theme/TindrelQmlSingleton.h"
#include "Theme/TindrelTheme.h"
#include "Theme/TindrelThemeColors.h"

#include "QmlScene.h"
#include "TestMain.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>

Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)

namespace {
QColor rgb(float r, float g, float b) { return QColor::fromRgbF(r, g, b); }
QColor white(float a) { return QColor::fromRgbF(1, 1, 1, a); }

// Repeater delegates are visual children only, so QObject::findChild does not see them.
QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}
} // namespace

class tst_palette : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void colours_data();
    void colours();
    void accentGradient();
    void themeColorsFollowDark();
    void qmlSwatches_data();
    void qmlSwatches();
    void qmlLocalization();

private:
    QQmlEngine *m_engine = nullptr;
};

void tst_palette::initTestCase()
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    TindrelLocalization::setUiLanguagesOverride(QStringList{QStringLiteral("en-US")});
}

void tst_palette::colours_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<TindrelDynamicColor>("actual");
    QTest::addColumn<QColor>("light");
    QTest::addColumn<QColor>("dark");

    using namespace TindrelPalette;
    QTest::newRow("ink") << "ink" << ink() << rgb(0.08f, 0.11f, 0.16f) << rgb(0.92f, 0.95f, 0.98f);
    QTest::newRow("blue") << "blue" << blue() << rgb(0.18f, 0.43f, 0.93f) << rgb(0.42f, 0.65f, 1.0f);
    QTest::newRow("green") << "green" << green() << rgb(0.10f, 0.64f, 0.52f) << rgb(0.28f, 0.82f, 0.70f);
    QTest::newRow("deepGreen") << "deepGreen" << deepGreen() << rgb(0.02f, 0.42f, 0.36f) << rgb(0.46f, 0.88f, 0.80f);
    QTest::newRow("amber") << "amber" << amber() << rgb(0.92f, 0.55f, 0.16f) << rgb(1.0f, 0.72f, 0.30f);
    QTest::newRow("onAccent") << "onAccent" << onAccent() << QColor(Qt::white) << rgb(0.03f, 0.06f, 0.08f);
    QTest::newRow("glassTint") << "glassTint" << glassTint() << white(0.16f) << white(0.10f);
    QTest::newRow("glassFill") << "glassFill" << glassFill() << white(0.34f) << white(0.08f);
    QTest::newRow("glassStroke") << "glassStroke" << glassStroke() << white(0.56f) << white(0.18f);
    QTest::newRow("controlFill") << "controlFill" << controlFill() << white(0.60f) << white(0.11f);
    QTest::newRow("controlStroke") << "controlStroke" << controlStroke() << white(0.72f) << white(0.18f);
    QTest::newRow("buttonStroke") << "buttonStroke" << buttonStroke() << white(0.34f) << white(0.24f);
}

void tst_palette::colours()
{
    QFETCH(QString, name);
    QFETCH(TindrelDynamicColor, actual);
    QFETCH(QColor, light);
    QFETCH(QColor, dark);
    QCOMPARE(actual.resolved(false), light);
    QCOMPARE(actual.resolved(true), dark);

    // The QML-facing object gives the same colour under the same name.
    TindrelThemeColors colors;
    QCOMPARE(colors.property(name.toUtf8().constData()).value<QColor>(), light);
    colors.setDark(true);
    QCOMPARE(colors.property(name.toUtf8().constData()).value<QColor>(), dark);
}

void tst_palette::accentGradient()
{
    const auto stops = TindrelPalette::accentGradient();
    QCOMPARE(stops[0].position, 0.0);
    QCOMPARE(stops[0].color, TindrelPalette::blue());
    QCOMPARE(stops[1].position, 1.0);
    QCOMPARE(stops[1].color, TindrelPalette::green());
}

void tst_palette::themeColorsFollowDark()
{
    TindrelThemeColors colors;
    QSignalSpy changed(&colors, &TindrelThemeColors::darkChanged);
    colors.setDark(false);
    QCOMPARE(changed.size(), 0);
    colors.setDark(true);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(colors.onAccent(), rgb(0.03f, 0.06f, 0.08f));

    // Without a watcher "system" reads as light; any unknown mode follows the system too.
    TindrelTheme theme;
    QVERIFY(!theme.isDark());
    theme.setDisplayMode(QStringLiteral("dark"));
    QVERIFY(theme.isDark());
    theme.setDisplayMode(QStringLiteral("sepia"));
    QVERIFY(!theme.isDark());
}

void tst_palette::qmlSwatches_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("light") << "light";
    QTest::newRow("dark") << "dark";
}

void tst_palette::qmlSwatches()
{
    QFETCH(QString, mode);
    const bool dark = mode == QLatin1String("dark");
    TindrelTheme theme;
    theme.setDisplayMode(mode);

    QStringList warnings;
    const QString swatches = QFileInfo(QFINDTESTDATA("PaletteSwatches.qml")).absolutePath();
    const QmlScene scene{.imports = QStringLiteral("import \"%1\"").arg(QUrl::fromLocalFile(swatches).toString()),
                         .body = QStringLiteral("PaletteSwatches {}"),
                         .size = {640, 420},
                         .dark = dark,
                         .prepare = [&](QQmlEngine &engine) {
                             TindrelQml::provide(engine, &theme);
                             connect(&engine, &QQmlEngine::warnings, this, [&](const QList<QQmlError> &list) {
                                 for (const QQmlError &e : list)
                                     warnings << e.toString();
                             });
                         }};
    QQuickItem *root = nullptr;
    const QmlSceneWindow view = scene.show(&root);
    QVERIFY2(view, qPrintable(warnings.join(QLatin1Char('\n'))));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));

    auto swatch = [&](const char *name) {
        QQuickItem *item = findItem(root, QStringLiteral("swatch-") + QLatin1String(name));
        return item ? item->property("color").value<QColor>() : QColor();
    };
    QCOMPARE(swatch("ink"), TindrelPalette::ink().resolved(dark));
    QCOMPARE(swatch("glassFill"), TindrelPalette::glassFill().resolved(dark));

    // Switching the application's mode recolours the loaded view without reloading it.
    theme.setDisplayMode(dark ? QStringLiteral("light") : QStringLiteral("dark"));
    QCOMPARE(swatch("ink"), TindrelPalette::ink().resolved(!dark));
    theme.setDisplayMode(mode);

    const QImage image = view->grabWindow();
    QVERIFY(!image.isNull());
    // The accent bar's left edge is blue and its right edge green.
    const QColor left = image.pixelColor(40, 44);
    const QColor right = image.pixelColor(600, 44);
    QVERIFY2(qAbs(left.blue() - TindrelPalette::blue().resolved(dark).blue()) < 24, qPrintable(left.name()));
    QVERIFY2(qAbs(right.green() - TindrelPalette::green().resolved(dark).green()) < 24, qPrintable(right.name()));

    if (const QByteArray dir = qgetenv("TINDREL_RENDER_DIR"); !dir.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(dir));
        QVERIFY(image.save(QString::fromLocal8Bit(dir) + QStringLiteral("/palette-%1.png").arg(mode)));
    }
}

void tst_palette::qmlLocalization()
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Tindrel.Theme
        QtObject {
            property string picked: Localization.pick("Save", "保存")
            property string percent: Localization.percent(0.375)
            property string filled: Localization.format("%2$@: %1$lld", [3, "Tasks"])
            property string subject: Localization.subjectDisplayName("通用")
            property int weekdayCount: Localization.weekdays.length
            property color ink: Theme.ink
        })", QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("picked").toString(), QStringLiteral("Save"));
    QCOMPARE(object->property("percent").toString(), QStringLiteral("38%"));
    QCOMPARE(object->property("filled").toString(), QStringLiteral("Tasks: 3"));
    QCOMPARE(object->property("subject").toString(), QStringLiteral("General"));
    QCOMPARE(object->property("weekdayCount").toInt(), 7);
    QVERIFY(object->property("ink").value<QColor>().isValid());
}

TINDREL_TEST_MAIN(tst_palette)
#include "tst_palette.moc"
