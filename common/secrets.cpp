/*
 * Loads or creates a per-user key file and uses its key to seal short texts into printable strings
 * and open them again. LoadOrCreate is the way to a first key object, and it starts libsodium
 * before any key is made or used. Seal puts a prefix before the encoded box, and Unseal checks
 * prefix, encoding, length and authentication in that order. RevealStoredSecret turns any failure
 * of that chain into the stored text itself. Buffers that held key bytes are wiped on the way out.
 */
#include "common/secrets.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

namespace numora::common {
namespace {

// The header gives the size as a plain number so that it need not include sodium.h; this ties the
// two together at compile time.
static_assert(SecretKey::kKeyBytes == crypto_secretbox_KEYBYTES);

// Seal and Unseal must use the same variant, and values already stored depend on it.
constexpr int kBase64Variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;

std::string ErrnoText(int err) { return std::generic_category().message(err); }

bool EnsureSodium() { return ::sodium_init() >= 0; }  // idempotent and thread-safe

using KeyOutcome = Outcome<std::array<unsigned char, SecretKey::kKeyBytes>>;

// Reads an existing key file; `missing` is set when there is none.
KeyOutcome ReadKeyFile(const std::filesystem::path& file, bool& missing) {
    missing = false;
    // O_NOFOLLOW makes a symbolic link in the file's place an error, and O_NONBLOCK keeps a FIFO
    // from blocking the open.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) {
            missing = true;
            return KeyOutcome::Error("missing");
        }
        return KeyOutcome::Error("Cannot open the key file \"" + file.string() + "\": " + ErrnoText(errno));
    }
    struct stat st {};
    std::array<unsigned char, SecretKey::kKeyBytes> key{};
    std::string problem;
    // The checks use the open descriptor, not the path, so they concern the very file that is read
    // below even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        problem = ErrnoText(errno);
    } else if (!S_ISREG(st.st_mode)) {
        problem = "not a regular file";
    } else if (st.st_uid != ::geteuid()) {
        problem = "it belongs to another user";
    } else if (st.st_size != static_cast<off_t>(key.size())) {
        problem = "it is damaged (" + std::to_string(st.st_size) + " bytes instead of " +
                  std::to_string(key.size()) + "); remove it to start with a new key";
    } else {
        // Any permission bit for group or others triggers this: 0644 & 077 is 044, so the file
        // becomes 0600. The result is not checked, and reading goes on either way.
        if ((st.st_mode & 077) != 0) ::fchmod(fd, 0600);
        std::size_t got = 0;
        // A read may return fewer bytes than asked, so the loop continues at `got`. A result of 0
        // means the file ended early, for example because it shrank after fstat.
        while (got < key.size()) {
            const ssize_t n = ::read(fd, key.data() + got, key.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                problem = n < 0 ? ErrnoText(errno) : "it is shorter than a key";
                break;
            }
            got += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    if (!problem.empty()) {
        ::sodium_memzero(key.data(), key.size());
        return KeyOutcome::Error("Cannot use the key file \"" + file.string() + "\": " + problem);
    }
    return key;
}

// Writes a new random key beside the final name and links it into place, so
// that a concurrent creator's key is never overwritten.
Status CreateKeyFile(const std::filesystem::path& file) {
    std::array<unsigned char, SecretKey::kKeyBytes> key{};
    ::randombytes_buf(key.data(), key.size());
    // The temporary file must be in the same folder because a hard link cannot cross file systems.
    // For "secret.key" the template is ".secret.key.tmp-XXXXXX"; mkostemp replaces the six X's in
    // this string, which is then the real name.
    std::string temp = (file.parent_path() / ("." + file.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);  // mode 0600
    if (fd < 0) {
        ::sodium_memzero(key.data(), key.size());
        return Status::Error("Cannot create the key file \"" + file.string() + "\": " + ErrnoText(errno));
    }
    bool written = true;
    std::size_t done = 0;
    while (done < key.size()) {
        const ssize_t n = ::write(fd, key.data() + done, key.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            written = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    ::sodium_memzero(key.data(), key.size());
    // The error number is saved at once, since the close and unlink calls below may change errno.
    int err = written ? 0 : errno;
    // The bytes are flushed before the final name exists, so that name does not appear for a key
    // still on its way to disk.
    if (written && ::fsync(fd) != 0) written = false, err = errno;
    // The close comes first in the condition so that it also runs after a failed write, while the
    // earlier error is kept.
    if (::close(fd) != 0 && written) written = false, err = errno;
    // Unlike rename, link fails when the name exists. EEXIST counts as success: another process
    // created the key first, and the caller reads that one. The temporary name is removed in
    // either case.
    if (written && ::link(temp.c_str(), file.c_str()) != 0 && errno != EEXIST) written = false, err = errno;
    ::unlink(temp.c_str());
    if (!written) {
        return Status::Error("Cannot create the key file \"" + file.string() + "\": " + ErrnoText(err));
    }
    return {};
}

}  // namespace

Outcome<SecretKey> SecretKey::LoadOrCreate(const std::filesystem::path& folder) {
    if (!EnsureSodium()) return Outcome<SecretKey>::Error("Cannot start libsodium");
    const std::filesystem::path file = folder / std::string(kKeyFileName);
    bool missing = false;
    auto read = ReadKeyFile(file, missing);
    if (missing) {
        if (auto created = CreateKeyFile(file); !created.ok()) return Outcome<SecretKey>::Error(created);
        // The key is read back from the file rather than taken from the creator, so two processes
        // starting together end up with the same key.
        read = ReadKeyFile(file, missing);
    }
    if (!read.ok()) return Outcome<SecretKey>::Error(read.error());
    SecretKey key;
    key.key_ = read.value();
    ::sodium_memzero(read.value().data(), read.value().size());
    return key;
}

// Copies are allowed, and each wipes its own array when destroyed. With the copy operations
// declared there are no move operations, so a moved-from key still holds its bytes until then.
SecretKey::~SecretKey() { ::sodium_memzero(key_.data(), key_.size()); }

std::string SecretKey::Seal(std::string_view clear) const {
    // One buffer holds nonce (24 bytes), MAC (16) and ciphertext, which is as long as the clear
    // text. An empty text thus gives 40 bytes.
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + clear.size());
    unsigned char* nonce = box.data();
    ::randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    ::crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(clear.data()),
                            clear.size(), nonce, key_.data());
    // The encoded length includes a terminating NUL: 40 bytes need 54 characters without padding,
    // so 55 are allotted, and the resize below cuts the NUL off.
    std::string text(sodium_base64_ENCODED_LEN(box.size(), kBase64Variant), '\0');
    ::sodium_bin2base64(text.data(), text.size(), box.data(), box.size(), kBase64Variant);
    text.resize(text.find('\0'));
    return std::string(kSealedPrefix) + text;
}

std::optional<std::string> SecretKey::Unseal(std::string_view stored) const {
    if (!LooksSealed(stored)) return std::nullopt;
    const std::string_view encoded = stored.substr(kSealedPrefix.size());
    if (encoded.empty()) return std::nullopt;  // libsodium takes no empty buffers
    // Base64 decodes to fewer bytes than it has characters, so the encoded size is enough room.
    std::vector<unsigned char> box(encoded.size());
    std::size_t length = 0;
    // With no end pointer passed, libsodium rejects text with trailing characters it cannot
    // decode. The length test then guarantees a full nonce and MAC, without which the subtractions
    // below would wrap around.
    if (::sodium_base642bin(box.data(), box.size(), encoded.data(), encoded.size(), nullptr, &length, nullptr,
                            kBase64Variant) != 0 ||
        length < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
        return std::nullopt;
    }
    const unsigned char* nonce = box.data();
    const unsigned char* sealed = nonce + crypto_secretbox_NONCEBYTES;
    const std::size_t sealedLength = length - crypto_secretbox_NONCEBYTES;
    std::string clear(sealedLength - crypto_secretbox_MACBYTES, '\0');
    // This verifies the MAC before giving out any text, so another key or a changed byte ends in
    // nullopt. A valid box of 40 bytes has a sealed part of 16 and yields an empty string, which
    // differs from nullopt.
    if (::crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(clear.data()), sealed, sealedLength, nonce,
                                     key_.data()) != 0) {
        return std::nullopt;
    }
    return clear;
}

bool LooksSealed(std::string_view stored) { return stored.starts_with(kSealedPrefix); }

// A null key is allowed and means that nothing can be unsealed.
RevealedSecret RevealStoredSecret(std::string_view stored, const SecretKey* key) {
    if (key != nullptr) {
        if (auto clear = key->Unseal(stored)) return {std::move(*clear), false};
    }
    return {std::string(stored), true};
}

}  // namespace numora::common
