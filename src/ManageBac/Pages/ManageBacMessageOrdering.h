#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

class TindrelMessage;

/** School messages newest first: published date, then the site's numeric identifier, then the last sync. */
namespace ManageBacMessageOrdering {

/** The same messages in display order; ties keep the given order. */
[[nodiscard]] QList<TindrelMessage *> sorted(const QList<TindrelMessage *> &messages);
/**
 * An identifier as an unsigned decimal: an optional sign and digits only, a minus only on zero;
 * none for anything else or a value past 64 bits.
 */
[[nodiscard]] std::optional<quint64> numericIdentifier(const QString &identifier);

} // namespace ManageBacMessageOrdering
