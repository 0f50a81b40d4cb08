#pragma once

#include <QtQuick/QQuickImageProvider>

/**
 * Draws a shipped symbol in one colour: "image://tindrel-symbol/<name>?color=<#rrggbb or #aarrggbb>".
 * Tinting here instead of in a shader keeps symbols right on every scene-graph back-end.
 */
class SymbolImageProvider : public QQuickImageProvider
{
public:
    static constexpr char providerId[] = "tindrel-symbol";

    SymbolImageProvider();
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    /** Adds the provider to the engine unless it has one already. */
    static void install(QQmlEngine *engine);
};
