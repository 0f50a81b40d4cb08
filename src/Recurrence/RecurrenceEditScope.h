#pragma once

/** What an edit or a deletion of a repeating task covers; a task without a series is always covered alone. */
enum class RecurrenceEditScope { thisOccurrence, thisAndFuture, entireSeries };
