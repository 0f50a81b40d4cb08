#pragma once

#include "WritingProcess/WritingProcessStorage.h"

#include <QtCore/QAbstractListModel>
#include <QtQml/qqmlregistration.h>

/**
 * The frame grid of the active project: its frames in capture order, kept by the filter, each
 * numbered by its place in the whole project. Changes are told row by row where they can be (a
 * capture appends, a delete removes, a toggle changes one row) so the grid keeps its place.
 */
class WritingFrameListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The page state owns the frame grid.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum class Filter { all, selected, excluded };
    /** "all", "selected" or "excluded", exactly; anything else is none. */
    [[nodiscard]] static std::optional<Filter> filterFromRaw(const QString &raw);
    [[nodiscard]] static QString rawValue(Filter filter);

    enum Role {
        FrameIdRole = Qt::UserRole + 1,
        SequenceNumberRole,
        SequenceTextRole,
        ThumbnailSourceRole,
        IncludedRole,
        CapturedTextRole,
        SizeTextRole,
        NoteRole,
        HasNoteRole,
    };

    explicit WritingFrameListModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    void setProject(const std::optional<WritingProject> &project, const WritingProcessStorage *storage);
    void setFilter(Filter filter);
    [[nodiscard]] Filter filter() const { return m_filter; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return int(m_shown.size()); }

    /** The shown frame at `row`, for tests and the page. */
    [[nodiscard]] const WritingFrame *frameAt(int row) const;
    [[nodiscard]] qint64 sequenceNumberAt(int row) const;

Q_SIGNALS:
    void countChanged();

private:
    void rebuild();

    std::optional<WritingProject> m_project;
    const WritingProcessStorage *m_storage = nullptr;
    Filter m_filter = Filter::all;
    QList<WritingFrame> m_shown;
    QList<qint64> m_numbers;
};
