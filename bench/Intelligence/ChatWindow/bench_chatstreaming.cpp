// One streamed token as the chat window takes it: the session's partial text changes, and every
// value of the window's model whose signal fires is read again, as the window's bindings do. The
// open tasks (with notes) sit in a real store behind the task services; the figure should stay
// under a millisecond and not grow with the number of tasks.

#include "ChatSessionFixture.h"

#include "Intelligence/ChatWindow/AIChatWindowModel.h"
#include "Intelligence/Reply/AIReplyContentState.h"
#include "Intelligence/Models/LocalAIModelManager.h"
#include "Models/ModelContainer.h"
#include "Models/ModelContext.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"
#include "Platform/CalendarSource.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"
#include "Tasks/Services/TaskServices.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QMetaProperty>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>

#include <benchmark/benchmark.h>

namespace {

/**
 * Stands for the window's bindings: on each notify signal of the watched object, reads every
 * property it notifies. Each signal is connected to a method number of its own past QObject's,
 * answered in qt_metacall as QSignalSpy does, so the program needs no moc step.
 */
class Bindings : public QObject
{
public:
    qint64 reads = 0;

    void watch(QObject *object)
    {
        m_object = object;
        const QMetaObject *meta = object->metaObject();
        QHash<int, qsizetype> slotOfSignal;
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (!property.hasNotifySignal() || property.isConstant())
                continue;
            const int signal = property.notifySignalIndex();
            if (!slotOfSignal.contains(signal)) {
                slotOfSignal.insert(signal, m_readers.size());
                QMetaObject::connect(object, signal, this, QObject::staticMetaObject.methodCount() + int(m_readers.size()),
                                     Qt::DirectConnection);
                m_readers.append(QList<int>());
            }
            m_readers[slotOfSignal.value(signal)].append(i);
        }
    }

    int qt_metacall(QMetaObject::Call call, int id, void **arguments) override
    {
        id = QObject::qt_metacall(call, id, arguments);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        if (id < m_readers.size()) {
            const QMetaObject *meta = m_object->metaObject();
            for (int property : m_readers.at(id)) {
                benchmark::DoNotOptimize(meta->property(property).read(m_object));
                ++reads;
            }
        }
        return -1;
    }

private:
    QObject *m_object = nullptr;
    QList<QList<int>> m_readers;
};

struct Window
{
    ChatSessionFixture chat;
    QTemporaryDir storeFolder;
    Calendar london{QTimeZone("Europe/London"), QLocale(QLocale::English, QLocale::UnitedKingdom)};
    CalendarSource calendarSource{[this] { return london; }};
    TindrelTaskPersistence persistence{nullptr, nullptr};
    std::unique_ptr<ModelContainer> container;
    std::unique_ptr<TaskServices> services;
    AIChatWindowModel model;
    Bindings bindings;

    explicit Window(int taskCount)
    {
        chat.session.setWindowParts({chat.backends.defaults.get(), &chat.backends.telemetry});
        container = std::move(*TindrelPersistence::makeContainer(storeFolder.path()));
        ModelContext *context = container->mainContext();
        const Date now = chat.backends.clock.now();
        const QString notes = QStringLiteral("Teacher's notes: bring the lab book, the data tables and the draft. ").repeated(12);
        {
            ModelContext::Batch batch(*context);
            for (int i = 0; i < taskCount; ++i)
                context->insert(std::make_unique<TindrelTask>(
                    QUuid::createUuid(), QStringLiteral("Task %1").arg(i), QStringLiteral("Subject %1").arg(i % 9),
                    TaskType::assignment, std::optional(now.addingSeconds(3600.0 * (i % 400))), true, true,
                    ProgressState::percentage(0), notes, now, false, std::nullopt, 1, std::nullopt, london));
        }
        (void)persistence.save(*context);
        services = std::make_unique<TaskServices>(TaskServices::Parts{&chat.backends.clock, &calendarSource, &persistence});
        services->setContext(context);
        chat.load();
        model.setSession(&chat.session);
        model.setServices(services.get());
        // The window's bindings: each value is read again when its signal fires, whichever
        // signals the model has (so the same program measures an older model too).
        bindings.watch(&model);
    }
};

void BM_StreamedToken(benchmark::State &state)
{
    Window window(int(state.range(0)));
    window.chat.session.send(QStringLiteral("Explain osmosis"), {}, AIWebSearchMode::off);
    while (!window.chat.answering.onPartial)
        QCoreApplication::processEvents();
    window.chat.backends.telemetry.beginChatGeneration(300);
    QString text;
    qint64 tokens = 0;
    for (auto _ : state) {
        text += QStringLiteral("word ");
        ++tokens;
        window.chat.answering.onPartial(text);
        window.chat.backends.telemetry.updateStreaming(tokens, 30.0, 0.4);
        QCoreApplication::processEvents();
    }
    state.counters["reads per token"] = benchmark::Counter(double(window.bindings.reads), benchmark::Counter::kAvgIterations);
    window.chat.answering.release(QStringLiteral("done"));
    QCoreApplication::processEvents();
}
BENCHMARK(BM_StreamedToken)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One partial update of a reply already this many characters long, one paragraph without a line
// break (what a service sending without end gives): the session takes the text, the window's
// model and its bindings are read, and the reply's view-model parses it into blocks as the
// streaming bubble does. Its cost should not grow with the reply's length.
void BM_PartialUpdate(benchmark::State &state)
{
    Window window(10);
    window.chat.session.send(QStringLiteral("Explain osmosis"), {}, AIWebSearchMode::off);
    while (!window.chat.answering.onPartial)
        QCoreApplication::processEvents();
    // The streaming bubble follows the model's streaming reply, which changes in place.
    AIReplyContentState content;
    content.setMessage(QVariant::fromValue(window.model.streamingReply()));
    const QString chunk = QStringLiteral("and more words ");
    QString text = chunk.repeated(qsizetype(state.range(0)) / chunk.size());
    const auto deliver = [&] {
        window.chat.answering.onPartial(text);
        QCoreApplication::processEvents();
    };
    deliver();
    for (auto _ : state) {
        text += chunk;
        deliver();
    }
    state.counters["blocks"] = double(content.blocks()->rowCount());
    window.chat.answering.release(QStringLiteral("done"));
    QCoreApplication::processEvents();
}
BENCHMARK(BM_PartialUpdate)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Iterations(200)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
