#include "Components/ChipPickerModel.h"
#include "Platform/CodePointOrder.h"
#include "Components/GradeEntry.h"
#include "Components/GradeVisualizationModel.h"
#include "Components/MacModePickerGeometry.h"
#include "Components/MacModePickerState.h"
#include "Components/ManageBacTaskResult.h"
#include "Components/RecordFields.h"
#include "Components/SymbolImage.h"
#include "Components/TindrelSymbols.h"
#include "Models/TindrelAssessment.h"
#include "Models/TindrelTask.h"

#include <QtTest/QSignalSpy>

#include <cmath>
#include <limits>

#include "TestMain.h"

namespace Geometry = MacModePickerGeometry;

namespace {

std::unique_ptr<TindrelTask> makeTask()
{
    return std::make_unique<TindrelTask>(QUuid::createUuid(), QStringLiteral("Lab report"), QStringLiteral("Physics HL"),
                                         TaskType::assignment, Date(1000), true, true, ProgressState::percentage(0),
                                         QString(), Date(10), false, std::nullopt, 1, std::nullopt);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Labels carry their own measured width: "w61.5" measures 61.5 points.
qreal fakeMeasure(const QString &label)
{
    return label.mid(1).toDouble();
}

std::optional<double> opt(double value)
{
    return std::isnan(value) ? std::nullopt : std::optional<double>(value);
}

GradeEntry entry(const QString &subject, double day, std::optional<double> fraction, const QString &title = {})
{
    GradeEntry e;
    e.id = QUuid::createUuid();
    e.title = title.isEmpty() ? subject : title;
    e.subject = subject;
    e.date = Date(day * 86400);
    e.result = QStringLiteral("r");
    e.fraction = fraction;
    return e;
}

} // namespace

class tst_componentrules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void segmentWidth_data();
    void segmentWidth();
    void totalWidthSumsOwnSegments();
    void indexAt_data();
    void indexAt();
    void lensOffset_data();
    void lensOffset();

    void pickerSelectsThroughOwner();
    void pickerDragSequences();
    void pickerSettlePhase();
    void pickerIgnoresInputWhenDisabledOrAtEnds();
    void pickerSelectionNotAmongValues();

    void subjectColor_data();
    void subjectColor();
    void fnvWorkedValues();

    void entryFromTask_data();
    void entryFromTask();
    void entryFromAssessment_data();
    void entryFromAssessment();
    void gradePlotOrders();
    void visualizationStates();
    void displayModes();

    void resultTexts_data();
    void resultTexts();
    void resultViewModel();
    void recordAdapters();

    void codePointOrder();
    void subjectChips();
    void extraLearningChips();

    void symbols();
};

void tst_componentrules::segmentWidth_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<bool>("showsLabels");
    QTest::addColumn<qreal>("width");
    QTest::newRow("symbols ignore labels") << QStringList{QStringLiteral("w500")} << false << qreal(52);
    QTest::newRow("symbols, no values") << QStringList{} << false << qreal(52);
    QTest::newRow("no labels: minimum") << QStringList{} << true << qreal(82);
    QTest::newRow("50 points: minimum") << QStringList{QStringLiteral("w50")} << true << qreal(82);
    QTest::newRow("exactly 50 + 32") << QStringList{QStringLiteral("w50.0")} << true << qreal(82);
    QTest::newRow("61.5 rounds up") << QStringList{QStringLiteral("w61.5")} << true << qreal(94);
    QTest::newRow("widest wins") << QStringList{QStringLiteral("w20"), QStringLiteral("w70.2"), QStringLiteral("w61")}
                                 << true << qreal(103);
}

void tst_componentrules::segmentWidth()
{
    QFETCH(QStringList, labels);
    QFETCH(bool, showsLabels);
    QFETCH(qreal, width);
    QCOMPARE(Geometry::segmentWidth(labels, showsLabels, fakeMeasure), width);
}

void tst_componentrules::totalWidthSumsOwnSegments()
{
    const QStringList labels{QStringLiteral("w20"), QStringLiteral("w70.2"), QStringLiteral("w61.5")};
    QCOMPARE(Geometry::totalWidth(labels, true, fakeMeasure), qreal(82 + 103 + 94));
    QCOMPARE(Geometry::totalWidth(labels, false, fakeMeasure), qreal(3 * 52));
    QCOMPARE(Geometry::totalWidth({}, true, fakeMeasure), qreal(0));
    // The real font: a longer label never gives a narrower segment.
    QVERIFY(Geometry::segmentWidth({QStringLiteral("Bar Chart and more")}, true)
            >= Geometry::segmentWidth({QStringLiteral("Bar")}, true));
}

void tst_componentrules::indexAt_data()
{
    QTest::addColumn<qreal>("x");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("expected"); // -1: none
    QTest::newRow("start") << qreal(0) << qreal(156) << 3 << 0;
    QTest::newRow("negative") << qreal(-40) << qreal(156) << 3 << 0;
    QTest::newRow("just before a border") << qreal(51.99) << qreal(156) << 3 << 0;
    QTest::newRow("on a border") << qreal(52) << qreal(156) << 3 << 1;
    QTest::newRow("middle") << qreal(100) << qreal(156) << 3 << 1;
    QTest::newRow("at the width") << qreal(156) << qreal(156) << 3 << 2;
    QTest::newRow("beyond the width") << qreal(400) << qreal(156) << 3 << 2;
    QTest::newRow("one segment") << qreal(10) << qreal(52) << 1 << 0;
    QTest::newRow("width 0") << qreal(0) << qreal(0) << 3 << -1;
    QTest::newRow("negative width") << qreal(1) << qreal(-10) << 3 << -1;
    QTest::newRow("infinite width") << qreal(1) << qreal(kInf) << 3 << -1;
    QTest::newRow("kNaN width") << qreal(1) << qreal(kNaN) << 3 << -1;
    QTest::newRow("kNaN x") << qreal(kNaN) << qreal(156) << 3 << -1;
    QTest::newRow("infinite x") << qreal(kInf) << qreal(156) << 3 << -1;
    QTest::newRow("no segments") << qreal(10) << qreal(156) << 0 << -1;
}

void tst_componentrules::indexAt()
{
    QFETCH(qreal, x);
    QFETCH(qreal, width);
    QFETCH(int, count);
    QFETCH(int, expected);
    QCOMPARE(Geometry::index(x, width, count).value_or(-1), expected);
}

void tst_componentrules::lensOffset_data()
{
    QTest::addColumn<qreal>("pointer"); // NaN: resting
    QTest::addColumn<int>("selected");
    QTest::addColumn<qreal>("offset");
    // Three segments of 52 in a 156-wide track.
    QTest::newRow("resting first") << qreal(kNaN) << 0 << qreal(3);
    QTest::newRow("resting last") << qreal(kNaN) << 2 << qreal(107);
    QTest::newRow("centred under pointer") << qreal(78) << 0 << qreal(55);
    QTest::newRow("kept 3 from the start") << qreal(5) << 1 << qreal(3);
    QTest::newRow("kept 3 from the end") << qreal(200) << 1 << qreal(107);
}

void tst_componentrules::lensOffset()
{
    QFETCH(qreal, pointer);
    QFETCH(int, selected);
    QFETCH(qreal, offset);
    const auto pointerX = std::isnan(pointer) ? std::nullopt : std::optional<qreal>(pointer);
    QCOMPARE(Geometry::lensOffset(52, 156, selected, pointerX), offset);
    // A track narrower than one segment keeps the lens at 3.
    QCOMPARE(Geometry::lensOffset(52, 20, 0, 10.0), qreal(3));
}

namespace {

struct PickerFixture
{
    MacModePickerState state;
    QSignalSpy activated{&state, &MacModePickerState::activated};

    explicit PickerFixture(const QString &selection = QStringLiteral("b"))
    {
        state.setValues({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        state.setLabels({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        state.setTrackWidth(156);
        state.setSelection(selection);
        // The owner writes the choice back, as a binding does.
        QObject::connect(&state, &MacModePickerState::activated, &state,
                         [this](const QVariant &value) { state.setSelection(value); });
        state.appeared();
    }
};

} // namespace

void tst_componentrules::pickerSelectsThroughOwner()
{
    PickerFixture f;
    QCOMPARE(f.state.selectedIndex(), 1);
    QCOMPARE(f.state.selectedLabel(), QStringLiteral("B"));
    QCOMPARE(f.state.segmentWidth(), qreal(52));
    QVERIFY(!f.state.isGlassActive());
    QCOMPARE(f.state.lensHeight(), qreal(32));
    QCOMPARE(f.state.lensWidth(), qreal(46));
    QCOMPARE(f.state.lensX(), qreal(55));

    f.state.select(2);
    QCOMPARE(f.activated.size(), 1);
    QCOMPARE(f.activated.first().at(0).toString(), QStringLiteral("c"));
    QCOMPARE(f.state.selectedIndex(), 2);
    QVERIFY(f.state.isSettling());
    QCOMPARE(f.state.lensHeight(), qreal(36));

    f.state.select(2); // already selected: nothing
    QCOMPARE(f.activated.size(), 1);
    QVERIFY(f.state.stepBy(-1));
    QCOMPARE(f.state.selection().toString(), QStringLiteral("b"));
}

void tst_componentrules::pickerDragSequences()
{
    {
        // A click on an unselected segment: the lens jumps under the pointer, then rests there.
        PickerFixture f;
        f.state.dragMoved(140, 140);
        QVERIFY(f.state.isTracking());
        QCOMPARE(f.state.lensX(), qreal(107)); // centred at 140, kept inside the track
        QVERIFY(f.activated.isEmpty());
        f.state.dragEnded(140);
        QVERIFY(!f.state.isTracking());
        QCOMPARE(f.state.selectedIndex(), 2);
        QVERIFY(f.state.isSettling());
    }
    {
        // A click on the selected segment: glass in place, nothing chosen, no settle phase.
        PickerFixture f;
        f.state.dragMoved(60, 60);
        QCOMPARE(f.state.lensX(), qreal(55)); // the lens stays where it was
        QVERIFY(f.state.isGlassActive());
        f.state.dragEnded(60);
        QVERIFY(f.activated.isEmpty());
        QVERIFY(!f.state.isGlassActive());
    }
    {
        // Dragging the lens carries it by the movement; release beyond the end picks the last segment.
        PickerFixture f;
        f.state.dragMoved(60, 60);
        f.state.dragMoved(60, 70);
        QCOMPARE(f.state.lensX(), qreal(65));
        f.state.dragMoved(60, 300);
        QCOMPARE(f.state.lensX(), qreal(107));
        f.state.dragEnded(300);
        QCOMPARE(f.state.selection().toString(), QStringLiteral("c"));
    }
    {
        // Grabbed at the lens's right edge and moved left by 30: the lens centre decides, not the pointer.
        PickerFixture f;
        f.state.dragMoved(100, 100); // centre of "b" is 78: offset -22
        f.state.dragEnded(70); // lens centre 48 lies in "a"
        QCOMPARE(f.state.selection().toString(), QStringLiteral("a"));
    }
    {
        // A cancelled drag chooses nothing.
        PickerFixture f;
        f.state.dragMoved(10, 10);
        f.state.dragEnded(kNaN);
        QVERIFY(f.activated.isEmpty());
        QVERIFY(!f.state.isTracking());
    }
}

void tst_componentrules::pickerSettlePhase()
{
    PickerFixture f;
    // The first appearance never settles.
    QVERIFY(!f.state.isSettling());
    QVERIFY(!f.state.settleTimer().isActive());

    // A change by the owner after the first appearance settles for 0.95 seconds.
    f.state.setSelection(QStringLiteral("a"));
    QVERIFY(f.state.isSettling());
    QVERIFY(f.state.settleTimer().isActive());
    QCOMPARE(f.state.settleTimer().interval(), 950);
    QVERIFY(f.state.settleTimer().isSingleShot());

    // A second change restarts the wait; only the elapsed wait ends the phase.
    f.state.setSelection(QStringLiteral("c"));
    QVERIFY(f.state.settleTimer().isActive());
    QVERIFY(f.state.settleTimer().remainingTime() > 900);
    f.state.settleElapsed();
    QVERIFY(!f.state.isSettling());
    QVERIFY(!f.state.isGlassActive());

    // Shown again with its state kept: settles once.
    f.state.appeared();
    QVERIFY(f.state.isSettling());
    f.state.settleElapsed();

    // A drag held through the end of the settle wait keeps the glass look until release.
    f.state.setSelection(QStringLiteral("a"));
    f.state.dragMoved(10, 10);
    f.state.settleElapsed();
    QVERIFY(f.state.isGlassActive());
    f.state.dragEnded(10);
    QVERIFY(!f.state.isGlassActive());

    // Before the first appearance a change does not settle.
    MacModePickerState fresh;
    fresh.setValues({1, 2});
    fresh.setSelection(2);
    QVERIFY(!fresh.isSettling());
    QVERIFY(!fresh.hasAppeared());
}

void tst_componentrules::pickerIgnoresInputWhenDisabledOrAtEnds()
{
    PickerFixture f(QStringLiteral("c"));
    QVERIFY(f.state.stepBy(1)); // handled, though nothing changes
    QVERIFY(f.activated.isEmpty());
    f.state.setSelection(QStringLiteral("a"));
    f.state.settleElapsed();
    QVERIFY(f.state.stepBy(-1));
    f.state.select(7);
    f.state.select(-1);
    QVERIFY(f.activated.isEmpty());

    f.state.setEnabled(false);
    f.state.select(1);
    f.state.stepBy(1);
    f.state.dragMoved(140, 140);
    QVERIFY(!f.state.isTracking());
    f.state.dragEnded(140);
    QVERIFY(f.activated.isEmpty());
    QVERIFY(!f.state.isSettling());
}

void tst_componentrules::pickerSelectionNotAmongValues()
{
    PickerFixture f(QStringLiteral("zzz"));
    QCOMPARE(f.state.selectedIndex(), 0); // shown on the first segment, not repaired
    QCOMPARE(f.state.selection().toString(), QStringLiteral("zzz"));
    QVERIFY(f.activated.isEmpty());
    f.state.select(0); // "a" differs from the selection: it is chosen
    QCOMPARE(f.activated.size(), 1);

    MacModePickerState empty;
    empty.setTrackWidth(0);
    QCOMPARE(empty.count(), 0);
    QCOMPARE(empty.preferredWidth(), qreal(0));
    empty.dragMoved(5, 5);
    empty.dragEnded(5);
    empty.select(0);
    QCOMPARE(empty.selectedIndex(), 0);
}

void tst_componentrules::subjectColor_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<SubjectColor>("color");
    QTest::newRow("Physics HL") << QStringLiteral("Physics HL") << SubjectColor::physics;
    QTest::newRow("物理") << QStringLiteral("物理") << SubjectColor::physics;
    QTest::newRow("Biochemistry") << QStringLiteral("Biochemistry") << SubjectColor::chemistry;
    QTest::newRow("化学") << QStringLiteral("高中化学") << SubjectColor::chemistry;
    QTest::newRow("physics before chem") << QStringLiteral("Chemistry and Physics") << SubjectColor::physics;
    QTest::newRow("Mathematics AA HL") << QStringLiteral("Mathematics AA HL") << SubjectColor::mathematics;
    QTest::newRow("数学") << QStringLiteral("数学") << SubjectColor::mathematics;
    QTest::newRow("Chinese A") << QStringLiteral("CHINESE A Lit") << SubjectColor::chinese;
    QTest::newRow("English B") << QStringLiteral("English B") << SubjectColor::english;
    QTest::newRow("英语") << QStringLiteral("英语") << SubjectColor::english;
    QTest::newRow("Physical Education") << QStringLiteral("Physical Education") << SubjectColor::mint;
    QTest::newRow("empty") << QString() << SubjectColor::teal;
    QTest::newRow("Biology") << QStringLiteral("Biology") << SubjectColor::orange;
    QTest::newRow("biology") << QStringLiteral("biology") << SubjectColor::mint;
    QTest::newRow("History") << QStringLiteral("History") << SubjectColor::indigo;
    QTest::newRow("untrimmed Biology") << QStringLiteral(" Biology") << SubjectColors::forSubject(QStringLiteral(" Biology"));
}

void tst_componentrules::subjectColor()
{
    QFETCH(QString, subject);
    QFETCH(SubjectColor, color);
    QCOMPARE(SubjectColors::forSubject(subject), color);
}

void tst_componentrules::fnvWorkedValues()
{
    // Published FNV-1a 64 test vectors.
    QCOMPARE(SubjectColors::fnv1a64(""), 0xcbf29ce484222325ULL);
    QCOMPARE(SubjectColors::fnv1a64("a"), 0xaf63dc4c8601ec8cULL);
    QCOMPARE(SubjectColors::fnv1a64("foobar"), 0x85944171f73967e8ULL);
    // The hash runs over UTF-8 bytes: a non-Latin subject gives the value of its UTF-8 form.
    QCOMPARE(SubjectColors::fnv1a64(QStringLiteral("生物").toUtf8()), SubjectColors::fnv1a64("\xe7\x94\x9f\xe7\x89\xa9"));
    QCOMPARE(SubjectColors::color(SubjectColor::physics, false), QColor::fromRgbF(0.05f, 0.58f, 0.56f));
    QCOMPARE(SubjectColors::color(SubjectColor::physics, true), SubjectColors::color(SubjectColor::physics, false));
    QVERIFY(SubjectColors::color(SubjectColor::teal, true) != SubjectColors::color(SubjectColor::teal, false));
}

void tst_componentrules::entryFromTask_data()
{
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<bool>("archived");
    QTest::addColumn<bool>("manageBac");
    QTest::addColumn<bool>("hasSummary");
    QTest::addColumn<double>("earned"); // NaN: absent
    QTest::addColumn<double>("possible");
    QTest::addColumn<bool>("yields");
    QTest::addColumn<double>("fraction"); // NaN: none
    QTest::newRow("45 of 50") << false << false << true << true << 45.0 << 50.0 << true << 0.9;
    QTest::newRow("60 of 50 clamps") << false << false << true << true << 60.0 << 50.0 << true << 1.0;
    QTest::newRow("-3 of 50 clamps") << false << false << true << true << -3.0 << 50.0 << true << 0.0;
    QTest::newRow("possible 0") << false << false << true << true << 5.0 << 0.0 << true << kNaN;
    QTest::newRow("possible negative") << false << false << true << true << 5.0 << -2.0 << true << kNaN;
    QTest::newRow("no earned") << false << false << true << true << kNaN << 50.0 << true << kNaN;
    QTest::newRow("infinite earned") << false << false << true << true << kInf << 50.0 << true << kNaN;
    QTest::newRow("letter grade only") << false << false << true << true << kNaN << kNaN << true << kNaN;
    QTest::newRow("deleted") << true << false << true << true << 45.0 << 50.0 << false << kNaN;
    QTest::newRow("archived") << false << true << true << true << 45.0 << 50.0 << false << kNaN;
    QTest::newRow("typed by the student") << false << false << false << true << 45.0 << 50.0 << false << kNaN;
    QTest::newRow("no result summary") << false << false << true << false << 45.0 << kNaN << false << kNaN;
}

void tst_componentrules::entryFromTask()
{
    QFETCH(bool, deleted);
    QFETCH(bool, archived);
    QFETCH(bool, manageBac);
    QFETCH(bool, hasSummary);
    QFETCH(double, earned);
    QFETCH(double, possible);
    QFETCH(bool, yields);
    QFETCH(double, fraction);

    GradeTaskFields task;
    task.id = QUuid::createUuid();
    task.title = QStringLiteral("Lab report");
    task.subject = QStringLiteral("Physics HL");
    task.deadline = Date(1000);
    task.createdDate = Date(10);
    task.isDeleted = deleted;
    task.isArchived = archived;
    task.isManageBacTask = manageBac;
    task.assessmentSummary = hasSummary ? std::optional<QString>(QStringLiteral("A")) : std::nullopt;
    task.remoteScoreEarned = opt(earned);
    task.remoteScorePossible = opt(possible);

    const auto result = GradeEntry::fromTask(task);
    QCOMPARE(result.has_value(), yields);
    if (!result)
        return;
    QCOMPARE(result->id, task.id);
    QCOMPARE(result->result, QStringLiteral("A"));
    QCOMPARE(result->date, Date(1000));
    QCOMPARE(result->fraction.has_value(), !std::isnan(fraction));
    if (result->fraction)
        QCOMPARE(*result->fraction, fraction);

    task.deadline.reset(); // without a deadline the entry stands at the creation date
    QCOMPARE(GradeEntry::fromTask(task)->date, Date(10));
}

void tst_componentrules::entryFromAssessment_data()
{
    QTest::addColumn<double>("earned");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QString>("result");
    QTest::addColumn<double>("fraction");
    QTest::newRow("8.5 of 10") << 8.5 << 10.0 << QStringLiteral("8.5 / 10") << 0.85;
    QTest::newRow("max 0, earned 5") << 5.0 << 0.0 << QStringLiteral("5 / 0") << 1.0;
    QTest::newRow("both 0") << 0.0 << 0.0 << QStringLiteral("0 / 0") << 0.0;
    QTest::newRow("grouping") << 1250.0 << 2000.0 << QStringLiteral("1,250 / 2,000") << 0.625;
    QTest::newRow("not finite") << kNaN << 10.0 << QStringLiteral("nan / 10") << 0.0;
}

void tst_componentrules::entryFromAssessment()
{
    QFETCH(double, earned);
    QFETCH(double, maximum);
    QFETCH(QString, result);
    QFETCH(double, fraction);
    const GradeEntry e = GradeEntry::fromAssessment(
        {QUuid::createUuid(), QStringLiteral("Quiz"), QStringLiteral("Biology"), Date(5), earned, maximum});
    QCOMPARE(e.result, result);
    QVERIFY(e.fraction.has_value());
    QCOMPARE(*e.fraction, fraction);
}

void tst_componentrules::gradePlotOrders()
{
    const QList<GradeEntry> entries{
        entry(QStringLiteral("physics"), 3, 0.5, QStringLiteral("p3")),
        entry(QStringLiteral("Zoology"), 1, std::nullopt, QStringLiteral("z1")),
        entry(QStringLiteral("Art"), 2, 0.7, QStringLiteral("a2")),
        entry(QStringLiteral("Physics"), 2, 0.4, QStringLiteral("P2")),
        entry(QStringLiteral("Art"), 2, 0.9, QStringLiteral("a2b")),
    };
    auto titles = [](const QList<GradeEntry> &list) {
        QStringList result;
        for (const GradeEntry &e : list)
            result.append(e.title);
        return result;
    };
    QCOMPARE(titles(GradePlot::plotted(entries)),
             (QStringList{QStringLiteral("p3"), QStringLiteral("a2"), QStringLiteral("P2"), QStringLiteral("a2b")}));
    // Equal dates keep their input order.
    QCOMPARE(titles(GradePlot::chronological(entries)),
             (QStringList{QStringLiteral("a2"), QStringLiteral("P2"), QStringLiteral("a2b"), QStringLiteral("p3")}));
    // Upper case sorts before lower case; the unplotted subject is left out.
    QCOMPARE(GradePlot::legendSubjects(entries),
             (QStringList{QStringLiteral("Art"), QStringLiteral("Physics"), QStringLiteral("physics")}));
    QCOMPARE(GradePlot::barHeight(0, 108), 3.0);
    QCOMPARE(GradePlot::barHeight(1, 108), 108.0);
    QCOMPARE(GradePlot::barHeight(0.5, 108), 54.0);
}

void tst_componentrules::visualizationStates()
{
    GradeVisualizationModel model;
    QVERIFY(model.isEmpty());
    QVERIFY(!model.showsBars());
    QVERIFY(!model.showsChart());

    model.setEntries({entry(QStringLiteral("Art"), 1, std::nullopt)});
    QVERIFY(model.isEmpty()); // entries without a fraction are never drawn

    model.setEntries({entry(QStringLiteral("Art"), 1, 0.2), entry(QStringLiteral("Art"), 3, 0.8),
                      entry(QStringLiteral("Maths"), 2, 0.0)});
    model.setMode(QStringLiteral("bars"));
    QVERIFY(model.showsBars());
    QCOMPARE(model.bars().size(), 3);
    QCOMPARE(model.bars().at(2).toMap().value(QStringLiteral("barHeight")).toDouble(), 3.0);
    for (const QString &mode : {QStringLiteral("line"), QStringLiteral("numbers")}) {
        model.setMode(mode);
        QVERIFY(model.showsChart());
        QVERIFY(!model.showsBars());
    }
    const QVariantList series = model.series();
    QCOMPARE(series.size(), 2);
    const QVariantList art = series.at(0).toMap().value(QStringLiteral("points")).toList();
    QCOMPARE(art.size(), 2);
    QCOMPARE(art.at(0).toMap().value(QStringLiteral("x")).toDouble(), 0.0);
    QCOMPARE(art.at(1).toMap().value(QStringLiteral("x")).toDouble(), 1.0);
    QCOMPARE(art.at(1).toMap().value(QStringLiteral("y")).toDouble(), 0.8);
    QCOMPARE(model.legend().size(), 2);

    // Entries arrive from QML as objects; a null fraction is none.
    model.setEntriesVariant({QVariantMap{{QStringLiteral("subject"), QStringLiteral("Art")},
                                         {QStringLiteral("date"), QDateTime::currentDateTime()},
                                         {QStringLiteral("fraction"), QVariant::fromValue(nullptr)}},
                             QVariant::fromValue(entry(QStringLiteral("Maths"), 2, 0.5))});
    QCOMPARE(model.entries().size(), 2);
    QVERIFY(!model.entries().at(0).fraction);
    QCOMPARE(model.bars().size(), 1);
    QCOMPARE(model.legend().size(), 1);
}

void tst_componentrules::displayModes()
{
    QCOMPARE(GradeDisplayModes::fromRawValue(u"bars"), GradeDisplayMode::bars);
    QCOMPARE(GradeDisplayModes::fromRawValue(u"Bars"), std::nullopt);
    QCOMPARE(GradeDisplayModes::fromRawValue(u""), std::nullopt);
    QCOMPARE(GradeDisplayModes::symbol(GradeDisplayMode::line), QStringLiteral("chart.xyaxis.line"));
    QCOMPARE(GradeDisplayModes::title(GradeDisplayMode::bars), QStringLiteral("Bar Chart"));
    GradeDisplayModesObject object;
    QCOMPARE(object.all(), (QStringList{QStringLiteral("numbers"), QStringLiteral("bars"), QStringLiteral("line")}));
    for (const QString &mode : object.all())
        QVERIFY2(TindrelSymbols::contains(object.symbol(mode)), qPrintable(mode));
}

void tst_componentrules::resultTexts_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("status"); // "~": absent
    QTest::addColumn<QString>("grade");  // "~": absent
    QTest::addColumn<double>("earned");
    QTest::addColumn<double>("possible");
    QTest::addColumn<QString>("summary"); // "~": none
    QTest::addColumn<bool>("completed");

    QTest::newRow("grade and score") << "manageBac" << "~" << "  A \n" << 18.0 << 20.0 << "A · 18 / 20" << true;
    QTest::newRow("two fraction digits") << "manageBac" << "~" << "~" << 17.456 << 20.0 << "17.46 / 20" << true;
    QTest::newRow("earned alone") << "manageBac" << "~" << "~" << 15.0 << kNaN << "~" << false;
    QTest::newRow("completed, nothing else") << "manageBac" << "completed" << "~" << kNaN << kNaN << "~" << true;
    QTest::newRow("grade B, no status") << "manageBac" << "~" << "B" << kNaN << kNaN << "B" << true;
    QTest::newRow("incomplete beats the grade") << "manageBac" << "incomplete" << "B" << kNaN << kNaN << "B" << false;
    QTest::newRow("Completed is not completed") << "manageBac" << "Completed" << "~" << kNaN << kNaN << "~" << false;
    QTest::newRow("pending is no result") << "manageBac" << "~" << "pending" << kNaN << kNaN << "pending" << false;
    QTest::newRow("no-result word, any case") << "manageBac" << "~" << " Not Submitted " << kNaN << kNaN
                                              << "Not Submitted" << false;
    QTest::newRow("em dash") << "manageBac" << "~" << "—" << kNaN << kNaN << "—" << false;
    QTest::newRow("blank grade") << "manageBac" << "~" << "   " << kNaN << kNaN << "~" << false;
    QTest::newRow("score 0 of 10 is a result") << "manageBac" << "~" << "~" << 0.0 << 10.0 << "0 / 10" << true;
    QTest::newRow("negative earned is none") << "manageBac" << "~" << "~" << -1.0 << 10.0 << "-1 / 10" << false;
    QTest::newRow("hand-made task") << "~" << "completed" << "A" << 18.0 << 20.0 << "A · 18 / 20" << false;
    QTest::newRow("unknown source") << "elsewhere" << "completed" << "A" << kNaN << kNaN << "A" << false;
}

void tst_componentrules::resultTexts()
{
    QFETCH(QString, source);
    QFETCH(QString, status);
    QFETCH(QString, grade);
    QFETCH(double, earned);
    QFETCH(double, possible);
    QFETCH(QString, summary);
    QFETCH(bool, completed);
    auto text = [](const QString &value) {
        return value == u"~" ? std::nullopt : std::optional<QString>(value);
    };
    const ManageBacResultFields fields{text(source), text(status), text(grade), opt(earned), opt(possible)};
    QCOMPARE(ManageBacResultRules::assessmentSummary(fields), text(summary));
    QCOMPARE(ManageBacResultRules::isManageBacCompleted(fields), completed);
    QCOMPARE(ManageBacResultRules::assessmentSummary(fields, QLocale(QLocale::German)).has_value(), text(summary).has_value());

    // The stored task states the same rules; the two must never drift apart.
    auto task = makeTask();
    task->setExternalSourceRawValue(fields.externalSourceRawValue);
    task->setRemoteStatusRawValue(fields.remoteStatusRawValue);
    task->setRemoteGradeText(fields.remoteGradeText);
    task->setRemoteScoreEarned(fields.remoteScoreEarned);
    task->setRemoteScorePossible(fields.remoteScorePossible);
    QCOMPARE(task->manageBacAssessmentSummary(), text(summary));
    QCOMPARE(task->isManageBacCompleted(), completed);
    QCOMPARE(RecordFields::resultFields(*task).remoteGradeText, fields.remoteGradeText);
}

void tst_componentrules::recordAdapters()
{
    auto task = makeTask();
    task->setExternalSourceRawValue(QStringLiteral("manageBac"));
    task->setRemoteGradeText(QStringLiteral("A"));
    task->setRemoteScoreEarned(45.0);
    task->setRemoteScorePossible(50.0);
    auto entry = RecordFields::gradeEntry(*task);
    QVERIFY(entry);
    QCOMPARE(entry->id, task->id());
    QCOMPARE(entry->result, QStringLiteral("A · 45 / 50"));
    QCOMPARE(entry->date, Date(1000));
    QCOMPARE(entry->fraction, std::optional<double>(0.9));
    task->setArchivedDate(Date(2000));
    QVERIFY(!RecordFields::gradeEntry(*task));
    task->setArchivedDate(std::nullopt);
    task->setExternalSourceRawValue(std::nullopt);
    QVERIFY(!RecordFields::gradeEntry(*task)); // typed in by the student

    const TindrelAssessment quiz(QUuid::createUuid(), QStringLiteral("Quiz"), QStringLiteral("Biology"), 8.5, 10, Date(5),
                                 AssessmentType::quiz, QString(), std::nullopt, Date(1));
    const GradeEntry fromAssessment = RecordFields::gradeEntry(quiz);
    QCOMPARE(fromAssessment.result, QStringLiteral("8.5 / 10"));
    QCOMPARE(fromAssessment.fraction, std::optional<double>(quiz.percentage()));
    QCOMPARE(fromAssessment.date, Date(5));

    SubjectCatalogueObject catalogue;
    QCOMPARE(catalogue.subjects(QStringLiteral("ib")).size(), 74);
    QCOMPARE(catalogue.subjects(QStringLiteral("igcse")).size(), 66);
    QVERIFY(catalogue.subjects(QStringLiteral("IB")).isEmpty());
    QCOMPARE(catalogue.requiredSubjects(QStringLiteral("igcse")),
             (QStringList{QStringLiteral("Mathematics"), QStringLiteral("English")}));
    QCOMPARE(catalogue.extraLearning().size(), 4);
}

void tst_componentrules::resultViewModel()
{
    ManageBacTaskResult result;
    QSignalSpy changed(&result, &ManageBacTaskResult::changed);
    result.setRemoteGrade(QStringLiteral("A"));
    result.setRemoteScoreEarned(17.456);
    result.setRemoteScorePossible(20);
    QVERIFY(!result.isManageBacTask());
    QVERIFY(!result.panelVisible()); // a hand-made task shows neither view

    result.setExternalSource(QStringLiteral("manageBac"));
    QVERIFY(changed.size() >= 4);
    QVERIFY(result.panelVisible());
    QCOMPARE(result.summary(), QStringLiteral("A · 17.46 / 20"));
    QCOMPARE(result.summaryAccessibleName(), QStringLiteral("ManageBac Result: A · 17.46 / 20"));
    QCOMPARE(result.earnedText(), QStringLiteral("17.456")); // the panel writes every digit
    QCOMPARE(result.possibleText(), QStringLiteral("/ 20"));
    QCOMPARE(result.completionText(), QStringLiteral("ManageBac · Completed"));
    QVERIFY(!result.panelShowsCompletion()); // follows the stored status alone
    result.setRemoteStatus(QStringLiteral("completed"));
    QVERIFY(result.panelShowsCompletion());

    // The panel's grade block does not trim; undefined clears a field.
    result.setRemoteGrade(QStringLiteral("   "));
    result.setRemoteScoreEarned(QVariant());
    QVERIFY(result.showsGradeBlock());
    QVERIFY(!result.showsScoreBlock());
    QVERIFY(!result.hasSummary());
    QVERIFY(result.panelVisible()); // shown for its completion
    result.setRemoteScoreEarned(15);
    result.setRemoteScorePossible(QVariant::fromValue(nullptr));
    QVERIFY(result.showsScoreBlock());
    QVERIFY(!result.hasPossibleScore());
    QVERIFY(!result.hasSummary());
}

void tst_componentrules::codePointOrder()
{
    const QString astral = QString::fromUcs4(U"\U0001F600");
    const QString fullwidth = QString(QChar(0xFF5E));
    // UTF-16 units would put the emoji (0xD83D…) before U+FF5E; code points do not.
    QCOMPARE(CodePointOrder::sorted({astral, fullwidth, QStringLiteral("b"), QStringLiteral("B")}),
             (QStringList{QStringLiteral("B"), QStringLiteral("b"), fullwidth, astral}));
    // Canonically equal texts compare in their composed form: "é" as e + U+0301 sorts like U+00E9.
    const QString decomposed = QStringLiteral("e\u0301");
    QCOMPARE(CodePointOrder::sorted({QStringLiteral("f"), decomposed}), (QStringList{QStringLiteral("f"), decomposed}));
    QVERIFY(CodePointOrder::lessThan(u"ab", u"abc"));
    QVERIFY(!CodePointOrder::lessThan(u"abc", u"abc"));
}

void tst_componentrules::subjectChips()
{
    ChipPickerModel model;
    model.setKind(ChipPickerModel::Subjects);
    model.setCatalogue({QStringLiteral("Mathematics"), QStringLiteral("English"), QStringLiteral("Physics")});
    model.setLockedTitles({QStringLiteral("Mathematics"), QStringLiteral("English")});
    model.setSelectedTitles({QStringLiteral("Mathematics"), QStringLiteral("Physics"), QStringLiteral("astronomy"),
                             QStringLiteral("Zoology")});
    model.setCustomTitles({QStringLiteral("astronomy"), QStringLiteral("Zoology"), QStringLiteral("Physics"),
                           QStringLiteral("其他科目")});

    const QList<ChipOption> chips = model.chips();
    QStringList titles;
    for (const ChipOption &chip : chips)
        titles.append(chip.title);
    // Catalogue order, then custom by code point (upper case first), then the other-subject chip.
    QCOMPARE(titles, (QStringList{QStringLiteral("Mathematics"), QStringLiteral("English"), QStringLiteral("Physics"),
                                  QStringLiteral("Zoology"), QStringLiteral("astronomy"), QStringLiteral("其他科目")}));
    QVERIFY(chips.at(0).isSelected && chips.at(0).isLocked);
    QVERIFY(!chips.at(1).isSelected && chips.at(1).isLocked); // a locked chip shows its lock whatever the selection
    QVERIFY(chips.at(2).isSelected && !chips.at(2).isLocked);
    const ChipOption &other = chips.last();
    QVERIFY(other.isOther && !other.isSelected && !other.isLocked);
    QCOMPARE(other.displayName, QStringLiteral("Other Subject"));
}

void tst_componentrules::extraLearningChips()
{
    ChipPickerModel model;
    model.setKind(ChipPickerModel::ExtraLearning);
    model.setCatalogue({QStringLiteral("补习"), QStringLiteral("竞赛"), QStringLiteral("语言学习"), QStringLiteral("其他")});
    model.setLockedTitles({QStringLiteral("补习")}); // activities are never locked
    model.setSelectedTitles({QStringLiteral("竞赛"), QStringLiteral("其他"), QStringLiteral("chess")});
    model.setCustomTitles({QStringLiteral("chess"), QStringLiteral("Art Portfolio")});

    QStringList titles;
    QStringList names;
    for (const ChipOption &chip : model.chips()) {
        titles.append(chip.title);
        names.append(chip.displayName);
        QVERIFY(!chip.isLocked);
        if (chip.title == u"其他")
            QVERIFY(chip.isOther && !chip.isSelected);
    }
    QCOMPARE(titles, (QStringList{QStringLiteral("补习"), QStringLiteral("竞赛"), QStringLiteral("语言学习"),
                                  QStringLiteral("其他"), QStringLiteral("Art Portfolio"), QStringLiteral("chess")}));
    QCOMPARE(names.mid(0, 4), (QStringList{QStringLiteral("Tutoring"), QStringLiteral("Competitions"),
                                           QStringLiteral("Language Study"), QStringLiteral("Other")}));
    QVERIFY(model.chips().at(1).isSelected);
}

void tst_componentrules::symbols()
{
    for (const char *name : {"checkmark", "lock.fill", "chart.bar.doc.horizontal", "checkmark.seal",
                             "checkmark.seal.fill", "circle", "circle.fill", "checkmark.circle.fill"})
        QVERIFY2(TindrelSymbols::contains(QString::fromLatin1(name)), name);
    QCOMPARE(TindrelSymbols::url(QStringLiteral("lock.fill")),
             QUrl(QStringLiteral("qrc:/Tindrel/Components/icons/lock.fill.svg")));
    const QUrl fallback(QStringLiteral("qrc:/Tindrel/Components/icons/questionmark.circle.svg"));
    for (const char *name : {"no.such.symbol", "", "../TindrelBrandLight", "icons/lock.fill"})
        QCOMPARE(TindrelSymbols::url(QString::fromLatin1(name)), fallback);
    QVERIFY(TindrelSymbols::names().contains(QStringLiteral("chart.xyaxis.line")));
    QVERIFY(!TindrelSymbols::names().contains(QStringLiteral("TindrelBrandLight")));
    // Drawn in the asked colour, the fallback for an unknown name.
    const QImage plus = SymbolImage::render(QStringLiteral("plus"), QColor(255, 0, 0), {48, 48});
    QCOMPARE(plus.pixelColor(24, 24), QColor(255, 0, 0));
    QCOMPARE(plus.pixelColor(2, 2).alpha(), 0);
    QCOMPARE(SymbolImage::render(QStringLiteral("nope"), Qt::blue, {48, 48}),
             SymbolImage::render(QStringLiteral("questionmark.circle"), Qt::blue, {48, 48}));
}

TINDREL_TEST_MAIN(tst_componentrules)
#include "tst_componentrules.moc"
