#pragma once

#include "ManageBac/Pages/ManageBacPageState.h"

#include <QtCore/QUrl>
#include <QtCore/QVariantList>

#include <functional>

class ExternalOpener;
class TindrelMessage;

/** The school message list: rows newest first, local read marks, and the https pages the rows open. */
class ManageBacMessageListState : public ManageBacPageState
{
    Q_OBJECT
    QML_ELEMENT
    /** {id, title, sender, preview, date, isUnread, isLink} per message, in display order. */
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    /** Some message is unread: "Mark All as Read" is enabled. */
    Q_PROPERTY(bool hasUnread READ hasUnread NOTIFY changed)
    /** Why the last opened message's page did not open; empty when it did. */
    Q_PROPERTY(QString openError READ openError NOTIFY openErrorChanged)
    /** The page's address when it did not open, for the student to copy; empty otherwise. */
    Q_PROPERTY(QString openAddress READ openAddress NOTIFY openErrorChanged)

public:
    explicit ManageBacMessageListState(QObject *parent = nullptr);

    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] bool hasUnread() const;
    /** Marks every stored message read. */
    Q_INVOKABLE void markAllRead();
    /** Marks one message read. */
    Q_INVOKABLE void markRead(const QString &id);
    /** A link row's click: marks the message, then opens its page in the browser (even when the save failed). */
    Q_INVOKABLE void open(const QString &id);
    [[nodiscard]] QString openError() const { return m_openError; }
    [[nodiscard]] QString openAddress() const { return m_openAddress; }
    /** Hands a page to the browser and is told whether one took it. */
    using URLOpener = std::function<void(const QUrl &, std::function<void(bool opened)>)>;
    /** What opens the pages: the desktop's default browser (xdg-open) unless replaced. */
    void setURLOpener(URLOpener open) { m_openURL = std::move(open); }
    /** The message's page when it is an https address the row may open; empty otherwise. */
    [[nodiscard]] static QUrl link(const TindrelMessage &message);

Q_SIGNALS:
    void openErrorChanged();

private:
    [[nodiscard]] QList<TindrelMessage *> messages() const;
    [[nodiscard]] TindrelMessage *message(const QString &id) const;
    void mark(const QList<TindrelMessage *> &messages);

    void setOpenError(const QString &error, const QString &address);

    URLOpener m_openURL;
    QString m_openError;
    QString m_openAddress;
};
