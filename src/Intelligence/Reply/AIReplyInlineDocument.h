#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>

class QQuickTextDocument;

/**
 * Writes one block's inline Markdown into a read-only TextEdit's document as styled runs,
 * straight through a text cursor: no markup is parsed, so a reply can never make the view load
 * an image or read HTML. Links carry their target as an anchor for the view's click handler.
 */
class AIReplyInlineDocument : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE(<QtQuick/QQuickTextDocument>)
    Q_PROPERTY(QQuickTextDocument *document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QColor linkColor READ linkColor WRITE setLinkColor NOTIFY styleChanged)
    Q_PROPERTY(QColor codeBackground READ codeBackground WRITE setCodeBackground NOTIFY styleChanged)
    /** Extra space between lines, in points. */
    Q_PROPERTY(double lineSpacing READ lineSpacing WRITE setLineSpacing NOTIFY styleChanged)

public:
    using QObject::QObject;

    [[nodiscard]] QQuickTextDocument *document() const { return m_document; }
    void setDocument(QQuickTextDocument *document);
    [[nodiscard]] QString source() const { return m_source; }
    void setSource(const QString &source);
    [[nodiscard]] QColor linkColor() const { return m_linkColor; }
    void setLinkColor(const QColor &color);
    [[nodiscard]] QColor codeBackground() const { return m_codeBackground; }
    void setCodeBackground(const QColor &color);
    [[nodiscard]] double lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(double spacing);

Q_SIGNALS:
    void documentChanged();
    void sourceChanged();
    void styleChanged();

private:
    void write();

    QPointer<QQuickTextDocument> m_document;
    QString m_source;
    QColor m_linkColor = QColor(0x0a, 0x84, 0xff);
    QColor m_codeBackground = Qt::transparent;
    double m_lineSpacing = 0;
};
