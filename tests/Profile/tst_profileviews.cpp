#include "Models/ModelContainer.h"
#include "Models/TindrelAssessment.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelTopic.h"
#include "Platform/Clock.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>

#include "QmlScene.h"
#include "QmlWarnings.h"
#include "TestMain.h"

Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ProfilePlugin)

namespace {

const QString physicsSubject = QStringLiteral("Physics HL");

void fill(ModelContext &c)
{
    const QStringList topics{QStringLiteral("Kinematics"), QStringLiteral("Thermal physics"),
                             QStringLiteral("Waves and optics"), QStringLiteral("Electric fields")};
    const QList<double> mastery{0.8, 0.45, 0.65, 0.2};
    for (int i = 0; i < topics.size(); ++i) {
        TindrelTopic::Init init;
        init.subject = physicsSubject;
        init.title = topics[i];
        init.mastery = mastery[i];
        init.createdDate = Date(0);
        c.insert(std::make_unique<TindrelTopic>(init));
    }
    const double day = 86400;
    const double base = 820'000'000; // late December 2026
    c.insert(std::make_unique<TindrelAssessment>(QUuid::createUuid(), QStringLiteral("Unit 2 quiz"), physicsSubject, 17, 20,
                                                 Date(base - 3 * day), AssessmentType::quiz, QString(), std::nullopt,
                                                 Date(0)));
    c.insert(std::make_unique<TindrelAssessment>(QUuid::createUuid(), QStringLiteral("Projectile lab"), physicsSubject, 36, 40,
                                                 Date(base - 20 * day), AssessmentType::lab, QString(), std::nullopt,
                                                 Date(0)));
    c.insert(std::make_unique<TindrelAssessment>(QUuid::createUuid(), QStringLiteral("Mock paper 1"), physicsSubject, 28, 40,
                                                 Date(base - 41 * day), AssessmentType::mock, QString(), std::nullopt,
                                                 Date(0)));
    auto *task = c.insert(std::make_unique<TindrelTask>(
        QUuid::createUuid(), QStringLiteral("IA draft feedback"), physicsSubject, TaskType::ia,
        Date(base - 8 * day), true, false, ProgressState::percentage(0), QString(), Date(0), false, std::nullopt, 1,
        std::nullopt));
    task->setExternalSourceRawValue(QStringLiteral("manageBac"));
    task->setRemoteGradeText(QStringLiteral("6"));
    task->setRemoteScoreEarned(19);
    task->setRemoteScorePossible(24);
}

struct Scene
{
    QString name;
    QSize size;
    QString body;
};

QList<Scene> scenes()
{
    const QString section = QStringLiteral(R"(
        Flickable { anchors.fill: parent; contentHeight: records.implicitHeight + 48
            AcademicPlanningSection { id: records; x: 24; y: 24; width: parent.width - 48
                context: fixtureContext; clock: fixtureClock; subject: "Physics HL"
                Component.onCompleted: { %1 }
            }
        })");
    const QString help = QStringLiteral(R"(
        HelpCenterView { anchors.fill: parent; localeName: "%1"; initialCategory: "%2"
            Component.onCompleted: { %3 } })");
    return {
        {QStringLiteral("records"), {640, 900}, section.arg(QString())},
        {QStringLiteral("records-chart"), {640, 900}, section.arg(QStringLiteral("records.records.gradeMode = 'bars'"))},
        {QStringLiteral("topic-editor"), {640, 700},
         section.arg(QStringLiteral("records.records.editTopic(records.records.topics[1].id)"))},
        {QStringLiteral("assessment-editor"), {640, 700},
         section.arg(QStringLiteral("records.records.addAssessment(); records.records.assessmentEditor.title = 'Unit 3 test'"))},
        {QStringLiteral("help-en"), {660, 620}, help.arg(QStringLiteral("en"), QString(), QString())},
        {QStringLiteral("help-zh-trouble"), {660, 620}, help.arg(QStringLiteral("zh-CN"), QStringLiteral("trouble"), QString())},
        {QStringLiteral("help-ja-article"), {660, 620},
         help.arg(QStringLiteral("ja-JP"), QString(), QStringLiteral("openArticle(help.sections[1].articles[0])"))},
        {QStringLiteral("help-no-results"), {660, 620},
         help.arg(QStringLiteral("en"), QString(), QStringLiteral("help.query = 'xylophone'"))},
    };
}

int distinctColors(const QImage &image, int limit = 64)
{
    QSet<QRgb> colors;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            colors.insert(image.pixel(x, y));
            if (colors.size() >= limit)
                return limit;
        }
    return int(colors.size());
}

} // namespace

class tst_profileviews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        qputenv("TZ", "UTC");
        QmlWarnings::install();
        QDir().mkpath(QStringLiteral(TINDREL_RENDER_DIR));
        auto opened = ModelContainer::open(m_dir.filePath(QStringLiteral("Tindrel.store")), TindrelPersistence::models());
        QVERIFY(opened);
        m_container = std::move(opened.value());
        fill(*m_container->mainContext());
        QVERIFY(m_container->mainContext()->save());
    }
    void init() { QmlWarnings::messages().clear(); }
    void cleanup()
    {
        const QStringList seen = QmlWarnings::take();
        QVERIFY2(seen.isEmpty(), qPrintable(seen.join(u'\n')));
    }

    void renders_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("dark");
        for (const Scene &scene : scenes())
            for (bool dark : {false, true})
                QTest::newRow(qPrintable(scene.name + (dark ? QStringLiteral("-dark") : QStringLiteral("-light"))))
                    << scene.name << scene.size << scene.body << dark;
    }

    void renders()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(QString, body);
        QFETCH(bool, dark);
        // What a course page hands its planning section.
        const QmlScene scene{.imports = QStringLiteral("import QtQuick.Controls\nimport Tindrel.Profile"),
                             .body = body,
                             .size = size,
                             .dark = dark,
                             .objects = {{QStringLiteral("fixtureContext"), QVariant::fromValue<QObject *>(m_container->mainContext())},
                                         {QStringLiteral("fixtureClock"), QVariant::fromValue<QObject *>(&m_clock)}},
                             .window = QStringLiteral("background: TindrelBackground {}")};
        const QmlSceneWindow window = scene.show();
        QVERIFY(window);
        // Sheets open with a short transition; let it settle before the grab.
        QTest::qWait(400);
        const QImage image = window->grabWindow();
        QVERIFY(!image.isNull());
        QVERIFY2(distinctColors(image) > 8, "the scene drew nothing");
        QVERIFY(image.save(QDir(QStringLiteral(TINDREL_RENDER_DIR))
                               .filePath(name + (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png")))));
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ModelContainer> m_container;
    ManualClock m_clock{Date(820'000'000)};
};

TINDREL_TEST_MAIN(tst_profileviews)
#include "tst_profileviews.moc"
