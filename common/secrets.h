#pragma once
// Values that must not be stored in clear text (the Firebird password),
// sealed with libsodium's secretbox under a random per-user key kept in the
// data folder (mode 0600). A sealed value is kSealedPrefix followed by
// base64url(nonce | MAC | ciphertext); anything else read back is a clear
// value from an older file.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/outcome.h"

namespace numora::common {

inline constexpr std::string_view kSealedPrefix = "sodium-secretbox:";
inline constexpr std::string_view kKeyFileName = "secret.key";

class SecretKey {
public:
    // Reads <folder>/secret.key, or creates it with a new random key when
    // missing (never replacing a key another process has just written). A key
    // file of the wrong size, not a regular file or owned by another user is
    // refused rather than replaced, since replacing it would lose what it
    // sealed. A key file others can read is restricted to 0600.
    static Outcome<SecretKey> LoadOrCreate(const std::filesystem::path& folder);

    SecretKey(const SecretKey& other) = default;
    SecretKey& operator=(const SecretKey& other) = default;
    ~SecretKey();

    // A new random nonce each time, so equal values seal differently.
    std::string Seal(std::string_view clear) const;
    // The clear value, or nothing when `stored` is not a value sealed with this key.
    std::optional<std::string> Unseal(std::string_view stored) const;

    static constexpr std::size_t kKeyBytes = 32;

private:
    SecretKey() = default;
    std::array<unsigned char, kKeyBytes> key_{};
};

bool LooksSealed(std::string_view stored);

struct RevealedSecret {
    std::string value;
    bool wasClearText = false;  // to be sealed at the next save
};

// A stored value as the program uses it: unsealed when that works, otherwise
// (no key, a clear value from an older file, a damaged or foreign seal) the
// stored text itself.
RevealedSecret RevealStoredSecret(std::string_view stored, const SecretKey* key);

}  // namespace numora::common
