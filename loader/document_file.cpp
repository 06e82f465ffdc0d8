/*
 * Reads a regular file in pieces of at most 64 KiB and passes each to a sink. The checks run on
 * the open descriptor rather than the path, so the file checked is the file read.
 */
#include "loader/document_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace numora::loader {

std::string FeedFile(const std::filesystem::path& file, const ChunkSink& sink, const std::function<void(qint64)>& expected) {
    const std::string name = "'" + file.string() + "'";
    // Non-blocking open: a FIFO in the file's place must not hang the load.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return "Cannot open " + name + ": " + std::strerror(errno);
    struct Closer {
        int fd;
        // Closes the descriptor on each return below, and if the sink throws.
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return "Cannot read " + name + ": " + std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return "Cannot read " + name + ": it is a folder";
    if (!S_ISREG(st.st_mode)) return "Cannot read " + name + ": not a regular file";
    const int flags = ::fcntl(fd, F_GETFL);
    // Non-blocking mode was needed for the open alone, so the reads run without it.
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (expected) expected(st.st_size);
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), static_cast<size_t>(buffer.size()));
        if (n < 0) {
            // A signal cut the read short before any data came; try again.
            if (errno == EINTR) continue;
            return "Cannot read " + name + ": " + std::strerror(errno);
        }
        if (n == 0) return {};
        // The sink gets its own copy, because the next read overwrites the buffer.
        if (!sink(QByteArray(buffer.constData(), n))) return {};
    }
}

}  // namespace numora::loader
