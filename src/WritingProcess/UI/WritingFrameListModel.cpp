#include "WritingProcess/UI/WritingFrameListModel.h"

#include "WritingProcess/UI/WritingFrameImageProvider.h"
#include "WritingProcess/UI/WritingProcessText.h"

#include <QtCore/QHash>

std::optional<WritingFrameListModel::Filter> WritingFrameListModel::filterFromRaw(const QString &raw)
{
    if (raw == QLatin1String("all"))
        return Filter::all;
    if (raw == QLatin1String("selected"))
        return Filter::selected;
    if (raw == QLatin1String("excluded"))
        return Filter::excluded;
    return std::nullopt;
}

QString WritingFrameListModel::rawValue(Filter filter)
{
    switch (filter) {
    case Filter::selected: return QStringLiteral("selected");
    case Filter::excluded: return QStringLiteral("excluded");
    case Filter::all: break;
    }
    return QStringLiteral("all");
}

void WritingFrameListModel::setProject(const std::optional<WritingProject> &project, const WritingProcessStorage *storage)
{
    m_storage = storage;
    if (m_project == project)
        return;
    m_project = project;
    rebuild();
}

void WritingFrameListModel::setFilter(Filter filter)
{
    if (m_filter == filter)
        return;
    m_filter = filter;
    rebuild();
}

void WritingFrameListModel::rebuild()
{
    QList<WritingFrame> shown;
    QList<qint64> numbers;
    if (m_project) {
        const QList<WritingFrame> ordered = m_project->sortedFrames();
        for (qsizetype i = 0; i < ordered.size(); ++i) {
            const WritingFrame &frame = ordered[i];
            const bool keep = m_filter == Filter::all || (m_filter == Filter::selected) == frame.isIncluded;
            if (keep) {
                shown.append(frame);
                numbers.append(i + 1);
            }
        }
    }

    auto ids = [](const QList<WritingFrame> &frames) {
        QList<QUuid> list;
        list.reserve(frames.size());
        for (const WritingFrame &f : frames)
            list.append(f.id);
        return list;
    };
    const QList<QUuid> oldIds = ids(m_shown);
    const QList<QUuid> newIds = ids(shown);
    const int oldCount = count();

    if (oldIds == newIds) {
        m_shown = std::move(shown);
        m_numbers = std::move(numbers);
        if (!m_shown.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_shown.size()) - 1));
        return;
    }
    if (newIds.size() > oldIds.size() && newIds.mid(0, oldIds.size()) == oldIds) {
        beginInsertRows({}, int(oldIds.size()), int(newIds.size()) - 1);
        m_shown = std::move(shown);
        m_numbers = std::move(numbers);
        endInsertRows();
        if (oldCount > 0)
            Q_EMIT dataChanged(index(0), index(oldCount - 1));
        Q_EMIT countChanged();
        return;
    }
    // Rows that left without the rest moving: remove them one by one, so the grid stays where it was.
    bool onlyRemoved = newIds.size() < oldIds.size();
    if (onlyRemoved) {
        qsizetype j = 0;
        for (qsizetype i = 0; i < oldIds.size() && j < newIds.size(); ++i)
            if (oldIds[i] == newIds[j])
                ++j;
        onlyRemoved = j == newIds.size();
    }
    if (onlyRemoved) {
        qsizetype j = 0;
        for (int i = 0; i < m_shown.size();) {
            if (j < newIds.size() && m_shown[i].id == newIds[j]) {
                ++i;
                ++j;
                continue;
            }
            beginRemoveRows({}, i, i);
            m_shown.removeAt(i);
            m_numbers.removeAt(i);
            endRemoveRows();
        }
        m_shown = std::move(shown);
        m_numbers = std::move(numbers);
        if (!m_shown.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_shown.size()) - 1));
        Q_EMIT countChanged();
        return;
    }
    beginResetModel();
    m_shown = std::move(shown);
    m_numbers = std::move(numbers);
    endResetModel();
    if (oldCount != count())
        Q_EMIT countChanged();
}

int WritingFrameListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

const WritingFrame *WritingFrameListModel::frameAt(int row) const
{
    return row >= 0 && row < m_shown.size() ? &m_shown[row] : nullptr;
}

qint64 WritingFrameListModel::sequenceNumberAt(int row) const { return m_numbers.value(row, 1); }

QVariant WritingFrameListModel::data(const QModelIndex &index, int role) const
{
    const WritingFrame *frame = frameAt(index.row());
    if (!frame)
        return {};
    switch (role) {
    case FrameIdRole: return frame->id.toString(QUuid::WithoutBraces);
    case SequenceNumberRole: return sequenceNumberAt(index.row());
    case SequenceTextRole: return WritingProcessText::sequenceBadge(sequenceNumberAt(index.row()));
    case ThumbnailSourceRole: {
        const QString path = m_storage && m_project ? m_storage->frameURL(m_project->id, frame->fileName) : QString();
        return path.isEmpty() ? QString() : WritingFrameImageProvider::source(WritingFrameImageProvider::Kind::thumbnail, path);
    }
    case IncludedRole: return frame->isIncluded;
    case CapturedTextRole: return frame->capturedAt.toDateTime().toLocalTime().toString(QStringLiteral("MM-dd HH:mm:ss"));
    case SizeTextRole: return QStringLiteral("%1×%2").arg(frame->width).arg(frame->height);
    case NoteRole: return frame->note;
    case HasNoteRole: return !frame->note.trimmed().isEmpty();
    default: return {};
    }
}

QHash<int, QByteArray> WritingFrameListModel::roleNames() const
{
    return {{FrameIdRole, "frameId"},         {SequenceNumberRole, "sequenceNumber"},
            {SequenceTextRole, "sequenceText"}, {ThumbnailSourceRole, "thumbnailSource"},
            {IncludedRole, "included"},        {CapturedTextRole, "capturedText"},
            {SizeTextRole, "sizeText"},        {NoteRole, "note"},
            {HasNoteRole, "hasNote"}};
}

#include "moc_WritingFrameListModel.cpp"
