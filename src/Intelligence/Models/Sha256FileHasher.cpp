#include "Intelligence/Models/Sha256FileHasher.h"

#include <QtCore/QFile>

#include <openssl/evp.h>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

struct DigestContextFree
{
    void operator()(EVP_MD_CTX *context) const { EVP_MD_CTX_free(context); }
};

struct DescriptorClose
{
    int fd;
    ~DescriptorClose() { ::close(fd); }
};

} // namespace

std::optional<QByteArray> Sha256FileHasher::hexDigest(const QString &path, const std::atomic_bool &stop)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    const DescriptorClose closing{fd};
    // Doubles the kernel's read-ahead, so the disk keeps streaming while a block is hashed.
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);

    std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        return QByteArray();
    QByteArray buffer(block, Qt::Uninitialized);
    for (;;) {
        if (stop)
            return std::nullopt;
        const ssize_t read = ::read(fd, buffer.data(), size_t(block));
        if (read < 0) {
            if (errno == EINTR)
                continue;
            return QByteArray();
        }
        if (read == 0)
            break;
        if (EVP_DigestUpdate(context.get(), buffer.constData(), size_t(read)) != 1)
            return QByteArray();
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex();
}
