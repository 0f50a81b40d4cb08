#pragma once

#include "Intelligence/Chat/AIInputImportError.h"
#include "Intelligence/Core/AICancellation.h"
#include "Platform/Result.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <initializer_list>

#include <sys/resource.h>

#include <qcoro/qcorotask.h>

/**
 * Turns an attachment into plain text before anything reaches a model: a text file read as UTF-8,
 * the text layer of a PDF, or the text recognised in an image (English, Simplified Chinese and
 * Japanese). The work runs on a worker thread; nothing is sent anywhere, cached or written. The
 * text is returned as found; callers trim it.
 */
namespace AIInputImporter {

inline constexpr qint64 fileSizeLimit = 20'000'000;
inline constexpr int pdfPageLimit = 30;
/** The PDF reader's bounds: its address space and its processor time (and wall time), whatever the file inflates to. */
inline constexpr rlim_t pdfMemoryLimit = rlim_t(768) * 1024 * 1024;
inline constexpr int pdfSecondsLimit = 20;
inline constexpr qint64 textByteLimit = 12'000;
/** Images are recognised on a copy whose longer side is at most this. */
inline constexpr int imageSideLimit = 3000;
/** Larger images are refused before they are decoded. */
inline constexpr int decodableSideLimit = 20000;

/** What read() takes: the picture kinds and the documents, by their file name's suffix. */
inline constexpr std::initializer_list<const char *> pictureSuffixes{"png", "jpg", "jpeg", "heic", "tif", "tiff"};
inline constexpr std::initializer_list<const char *> documentSuffixes{"pdf", "txt"};
/**
 * A picker's name patterns of `suffixes`, each in lower and upper case ("*.pdf *.PDF"): a desktop's
 * chooser may match case, and a camera's "IMG_0001.JPG" or a scanner's "Scan.PDF" would be hidden.
 */
[[nodiscard]] QString namePatterns(std::initializer_list<const char *> suffixes);

QCoro::Task<Result<QString, AIInputImportError>> read(QString path, AICancellationToken cancellation = {});
QCoro::Task<Result<QString, AIInputImportError>> readImage(QByteArray data, AICancellationToken cancellation = {});

} // namespace AIInputImporter
