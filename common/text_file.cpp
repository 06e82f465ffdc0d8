/*
 * Reads whole text files into UTF-8 and writes files either by replacement or by appending.
 * Reading checks the opened file's type and size, collects its bytes, refuses NULs, drops a
 * byte-order mark and converts only what is not valid UTF-8. Replacement builds a complete
 * temporary file next to the target and renames it as the last step that can fail, so the order of
 * its calls matters. The line-based functions are thin layers over the byte-based ones. System
 * errors are turned into messages straight from errno, before other calls can change it.
 */
#include "common/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "common/ascii_text.h"

namespace numora::common {
namespace {

std::string ErrnoText(int err) { return std::generic_category().message(err); }

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

// Closes a descriptor on every way out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    // A copy would close the same descriptor a second time, so copying is forbidden.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now and reports whether the close succeeded (it can fail on
    // write-back, and then the data is not safely stored).
    bool Close() {
        const int fd = fd_;
        // Cleared before closing so that the destructor does not close the number again; by then
        // it may belong to another file opened elsewhere in the program.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Repeats until everything is written, since write may take only part of the bytes. On false,
// errno still holds the reason and some bytes may already be in the file. Empty input succeeds
// without a write.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Code points of 0x80 to 0x9F in Windows-1252; the five unassigned bytes map
// to the C1 control of the same number, as Windows itself converts them.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Handles code points up to 0xFFFF, which covers the table above and Latin-1. For example 0xE9
// becomes C3 A9 and 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::filesystem::path ResolveTarget(const std::filesystem::path& path) {
    // Saving through a symbolic link replaces the file it points to, not the link.
    std::error_code ec;
    if (std::filesystem::is_symlink(path, ec)) {
        // A link whose target does not exist cannot be resolved; the path is then returned
        // unchanged.
        auto target = std::filesystem::canonical(path, ec);
        if (!ec) return target;
    }
    return path;
}

}  // namespace

// Strict check: besides the bit patterns it refuses overlong forms, surrogates and values above
// 0x10FFFF. The strictness matters because a failure here makes the readers treat the whole text
// as Windows-1252.
bool IsValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        if (b0 < 0x80) {
            ++i;
            continue;
        }
        std::size_t len = 0;
        char32_t cp = 0;
        char32_t min = 0;
        // C0 and C1 are left out because they could only begin overlong forms of ASCII, and F5 and
        // above because they would exceed 0x10FFFF.
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            len = 2, cp = b0 & 0x1F, min = 0x80;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            len = 3, cp = b0 & 0x0F, min = 0x800;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            len = 4, cp = b0 & 0x07, min = 0x10000;
        } else {
            return false;
        }
        // `i` is below `n` here, so the subtraction cannot wrap; a sequence cut off by the end of
        // the text is invalid.
        if (n - i < len) return false;
        for (std::size_t k = 1; k < len; ++k) {
            const auto b = static_cast<unsigned char>(bytes[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        // E0 80 80 decodes to 0, below the minimum of 0x800 for three bytes, and is refused as
        // overlong. ED A0 80 decodes to 0xD800, a surrogate.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

std::string DecodeTextBytes(std::string_view bytes) {
    if (IsValidUtf8(bytes)) return std::string(bytes);
    std::string out;
    // A guess with a quarter to spare, as bytes from 0x80 up grow to two or three; the string
    // still grows if that is not enough.
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out.push_back(c);
        } else if (b < 0xA0) {
            AppendUtf8(out, kCp1252High[b - 0x80]);
        } else {
            AppendUtf8(out, b);  // 0xA0 to 0xFF are Latin-1
        }
    }
    return out;
}

Outcome<TextFileContent> ReadTextFileContent(const std::filesystem::path& path, std::size_t maxBytes) {
    using Result = Outcome<TextFileContent>;
    // Non-blocking so that a FIFO in the file's place cannot hang the program.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) return Result::Error("Cannot open " + Quoted(path) + ": " + ErrnoText(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return Result::Error("Cannot read " + Quoted(path) + ": " + ErrnoText(errno));
    if (S_ISDIR(st.st_mode)) return Result::Error("Cannot read " + Quoted(path) + ": it is a folder");
    if (!S_ISREG(st.st_mode)) return Result::Error("Cannot read " + Quoted(path) + ": not a regular file");
    // Refuses a large file before any memory is reserved for it. A size equal to `maxBytes` is
    // accepted.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        return Result::Error("Cannot read " + Quoted(path) + ": the file is too large (" +
                             std::to_string(st.st_size) + " bytes)");
    }
    // Only the open needed the non-blocking flag; reading goes on in the ordinary mode.
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);

    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Result::Error("Cannot read " + Quoted(path) + ": " + ErrnoText(errno));
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            return Result::Error("Cannot read " + Quoted(path) + ": the file is too large");
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    // Checked on the raw bytes, before decoding. UTF-16 text with ASCII characters in it is
    // refused here, since each of those has a zero byte.
    if (bytes.find('\0') != std::string::npos) {
        return Result::Error("Cannot read " + Quoted(path) + ": not a text file (it holds NUL bytes)");
    }
    // Dropped before the encoding check, so a file holding nothing but the mark reads as empty
    // text.
    if (std::string_view(bytes).starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
    // Valid UTF-8 is kept as read: no second copy of a large file.
    if (!IsValidUtf8(bytes)) bytes = DecodeTextBytes(bytes);
    return TextFileContent{std::move(bytes)};
}

Outcome<std::vector<std::string>> ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes) {
    auto content = ReadTextFileContent(path, maxBytes);
    if (!content.ok()) return Outcome<std::vector<std::string>>::Error(content.error());
    // The line views point into `content`, which stays alive until ToVector has copied them into
    // strings.
    return content.value().Lines().ToVector();
}

Status WriteFileAtomically(const std::filesystem::path& requested, std::string_view bytes,
                           const AtomicWriteOptions& options) {
    const std::filesystem::path path = ResolveTarget(requested);
    const auto fail = [&](const std::string& why) {
        return Status::Error("Cannot save " + Quoted(requested) + ": " + why);
    };
    // A path ending in a slash, such as "data/", has no file name to write to.
    if (path.filename().empty()) return fail("no file name");

    mode_t mode = 0644;
    struct stat existing {};
    // A mode given by the caller wins over that of an existing file. Otherwise the mask 07777
    // keeps the permission bits and drops the file type.
    if (options.mode) {
        mode = *options.mode;
    } else if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        mode = existing.st_mode & 07777;
    }

    // A bare name such as "a.ini" has an empty parent path, which could not be opened for the
    // folder flush at the end; "." stands for it.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // The temporary file shares the target's folder because rename works only within one file
    // system.
    std::string tempName = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    FileDescriptor fd(::mkostemp(tempName.data(), O_CLOEXEC));
    if (fd.get() < 0) return fail(ErrnoText(errno));

    // Takes the error number as an argument, so it is read before unlink can change errno.
    const auto discard = [&](int err) {
        ::unlink(tempName.c_str());
        return fail(ErrnoText(err));
    };
    // mkostemp creates the file as 0600. fchmod sets the exact mode, unaffected by the umask,
    // before the file gets its final name.
    if (::fchmod(fd.get(), mode) != 0) return discard(errno);
    if (!WriteAll(fd.get(), bytes)) return discard(errno);
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on an incomplete file.
    if (::fsync(fd.get()) != 0) return discard(errno);
    // Closed explicitly because the destructor would ignore an error, and this is the last chance
    // to keep the old file.
    if (!fd.Close()) return discard(errno);
    if (::rename(tempName.c_str(), path.c_str()) != 0) return discard(errno);

    // Makes the rename itself durable; the file is already in place if this fails.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

Status WriteTextFileAtomically(const std::filesystem::path& path, const std::vector<std::string>& lines,
                               const AtomicWriteOptions& options) {
    std::size_t size = 0;
    // The 2 is for CR LF: lines "a" and "bc" need 3 + 4 = 7 bytes. An empty list writes an empty
    // file.
    for (const auto& line : lines) size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const auto& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return WriteFileAtomically(path, bytes, options);
}

Status AppendToFile(const std::filesystem::path& path, std::string_view bytes) {
    // O_APPEND places each write at the current end of the file, even when others append too.
    // O_NONBLOCK keeps the open from waiting on a FIFO without a reader.
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644));
    if (fd.get() < 0) return Status::Error("Cannot write " + Quoted(path) + ": " + ErrnoText(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) == 0 && !S_ISREG(st.st_mode)) {
        return Status::Error("Cannot write " + Quoted(path) + ": not a regular file");
    }
    // This writes into the file itself, so bytes written before an error remain there.
    if (!WriteAll(fd.get(), bytes)) return Status::Error("Cannot write " + Quoted(path) + ": " + ErrnoText(errno));
    if (!fd.Close()) return Status::Error("Cannot write " + Quoted(path) + ": " + ErrnoText(errno));
    return {};
}

}  // namespace numora::common
