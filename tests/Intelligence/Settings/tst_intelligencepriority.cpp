#include "Intelligence/Priority/AIPriorityMode.h"
#include "Intelligence/Priority/AISmartPriorityState.h"
#include "Intelligence/Settings/IntelligencePriorityModel.h"

#include "../../Tasks/TaskDetailFixture.h"
#include "TestMain.h"

#include <QtCore/QFile>
#include <QtTest/QTest>

using namespace Qt::Literals::StringLiterals;

/** The per-task priority control: its four presentations and what a pick saves and marks. */
class tst_intelligencepriority : public QObject
{
    Q_OBJECT

    struct Setup : TaskDetailFixture
    {
        QString root = folder.filePath(u"AI/State"_s);
        AISmartPriorityState state{root, &persistence};
        AIPriorityModeSetting mode{defaults};
        IntelligenceSettingsServices settings{{nullptr, nullptr, nullptr, nullptr, nullptr, defaults, &mode, &state}};
        IntelligencePriorityModel control;

        Setup()
        {
            control.setServices(&services);
            control.setSettings(&settings);
            control.setTaskID(taskID());
        }
        QByteArray record() const
        {
            QFile file(root + u"/smart-priority.json"_s);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }
    };

private slots:
    void presentations()
    {
        Setup s;
        QCOMPARE(s.control.presentation(), u"automatic"_s); // no entry follows automatic
        QVERIFY(!s.control.assessment().isEmpty());
        QCOMPARE(s.control.assessment().value(u"model"_s).toString(), u"Not verified"_s);

        s.control.useManual();
        QCOMPARE(s.control.presentation(), u"manualInAutomatic"_s);
        QCOMPARE(s.task->importance(), 1); // the priority stays
        s.control.useAutomatic();
        QCOMPARE(s.control.presentation(), u"automatic"_s);

        s.mode.setMode(AIPriorityMode::manual);
        QCOMPARE(s.control.presentation(), u"manual"_s);
        s.mode.setMode(AIPriorityMode::automatic);

        s.task->setIsCompleted(true);
        QVERIFY(s.persistence.save(s.context()));
        QCOMPARE(s.control.presentation(), u"locked"_s);
        s.control.setManualPriority(2);
        QCOMPARE(s.task->importance(), 1); // a finished task is not changed
    }

    void pickSavesThenMarksManual()
    {
        Setup s;
        s.control.setManualPriority(2);
        QCOMPARE(s.task->importance(), 2);
        QCOMPARE(s.control.presentation(), u"manualInAutomatic"_s);
        QVERIFY(s.control.message().isEmpty());
        QCOMPARE(s.failures, 0);
    }

    void failedSaveKeepsThePriorityAndTheEntry()
    {
        Setup s;
        const QByteArray before = s.record();
        s.refuseTaskWrites();
        s.control.setManualPriority(0);

        QCOMPARE(s.control.message(), u"Could not save the priority."_s);
        QCOMPARE(s.task->importance(), 1); // rolled back
        QCOMPARE(s.failures, 1);           // the window's alert is told
        QCOMPARE(s.record(), before);      // not marked manual
        QCOMPARE(s.control.presentation(), u"automatic"_s);

        // Picking the priority it has saves nothing, marks it manual and clears the message.
        s.control.setManualPriority(1);
        QVERIFY(s.control.message().isEmpty());
        QCOMPARE(s.control.presentation(), u"manualInAutomatic"_s);
        QCOMPARE(s.failures, 1);
    }

    void outOfRangeImportanceReadsAsMedium()
    {
        Setup s;
        s.task->setImportance(7);
        QVERIFY(s.persistence.save(s.context()));
        QCOMPARE(s.control.priority(), 1);
        s.control.setManualPriority(1); // medium already: nothing written
        QCOMPARE(s.task->importance(), 7);
        QCOMPARE(s.control.presentation(), u"manualInAutomatic"_s);
    }
};

TINDREL_TEST_MAIN(tst_intelligencepriority)
#include "tst_intelligencepriority.moc"
