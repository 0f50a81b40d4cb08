#include "Intelligence/Reply/AIReplyInlineDocument.h"

#include "Intelligence/Reply/AIReplyInline.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtQuick/QQuickTextDocument>

void AIReplyInlineDocument::setDocument(QQuickTextDocument *document)
{
    if (m_document == document)
        return;
    m_document = document;
    write();
    Q_EMIT documentChanged();
}

void AIReplyInlineDocument::setSource(const QString &source)
{
    if (m_source == source)
        return;
    m_source = source;
    write();
    Q_EMIT sourceChanged();
}

void AIReplyInlineDocument::setLinkColor(const QColor &color)
{
    if (m_linkColor == color)
        return;
    m_linkColor = color;
    write();
    Q_EMIT styleChanged();
}

void AIReplyInlineDocument::setCodeBackground(const QColor &color)
{
    if (m_codeBackground == color)
        return;
    m_codeBackground = color;
    write();
    Q_EMIT styleChanged();
}

void AIReplyInlineDocument::setLineSpacing(double spacing)
{
    if (qFuzzyCompare(m_lineSpacing, spacing))
        return;
    m_lineSpacing = spacing;
    write();
    Q_EMIT styleChanged();
}

void AIReplyInlineDocument::write()
{
    if (!m_document)
        return;
    QTextDocument *document = m_document->textDocument();
    if (!document)
        return;
    const QStringList monospaced = QFontDatabase::systemFont(QFontDatabase::FixedFont).families();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.setCharFormat(QTextCharFormat());
    QTextBlockFormat paragraph;
    paragraph.setLineHeight(m_lineSpacing, QTextBlockFormat::LineDistanceHeight);
    cursor.setBlockFormat(paragraph);
    for (const AIReplyRun &run : AIReplyInline::runs(m_source)) {
        QTextCharFormat format;
        if (run.math || run.code) {
            format.setFontFamilies(monospaced);
            format.setFontFixedPitch(true);
        }
        if (run.code && m_codeBackground.alpha() > 0)
            format.setBackground(m_codeBackground);
        if (!run.math) {
            if (run.strong)
                format.setFontWeight(QFont::DemiBold);
            if (run.emphasis)
                format.setFontItalic(true);
            if (run.strikethrough)
                format.setFontStrikeOut(true);
            if (!run.link.isEmpty()) {
                format.setAnchor(true);
                format.setAnchorHref(run.link);
                format.setForeground(m_linkColor);
                format.setFontUnderline(true);
            }
        }
        cursor.insertText(run.text, format);
    }
    cursor.endEditBlock();
}

#include "moc_AIReplyInlineDocument.cpp"
