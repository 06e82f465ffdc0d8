/*
 * Checks the key file, the sealing of text with that key, and the reading of stored values that
 * may be sealed or plain. LoadOrCreate gives a key for a folder, Seal and Unseal work with it, and
 * RevealStoredSecret falls back to the stored text when unsealing fails. Each test uses its own
 * scratch folders, so each folder stands for one user's key.
 */
#include "common/secrets.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/common/scratch_folder.h"

namespace numora::common {
namespace {

using numora::testing::ReadBytes;
using numora::testing::ScratchFolder;
using numora::testing::WriteBytes;

TEST(Secrets, KeyFileIsCreatedPrivateAndReused) {
    ScratchFolder folder;
    auto first = SecretKey::LoadOrCreate(folder.path());
    ASSERT_TRUE(first.ok()) << first.error();
    const auto file = folder / kKeyFileName;
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, static_cast<off_t>(SecretKey::kKeyBytes));
    const std::string keyBytes = ReadBytes(file);

    // Loading again from the same folder must give the same key, which is shown twice: by the
    // bytes of the file and by unsealing what the first object sealed.
    auto second = SecretKey::LoadOrCreate(folder.path());
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(ReadBytes(file), keyBytes) << "an existing key is never replaced";

    const std::string sealed = first.value().Seal("plumtreex");
    EXPECT_TRUE(sealed.starts_with(kSealedPrefix));
    EXPECT_EQ(sealed.find("plumtreex"), std::string::npos);
    // Equal texts give different sealed values, so sealed values can't be compared to find out
    // whether the secrets match.
    EXPECT_NE(first.value().Seal("plumtreex"), sealed) << "a new nonce each time";
    EXPECT_EQ(second.value().Unseal(sealed), std::optional<std::string>("plumtreex"));
    // An empty secret unseals to an empty string, not to nullopt, which would mean failure.
    EXPECT_EQ(second.value().Unseal(first.value().Seal("")), std::optional<std::string>(""));
}

TEST(Secrets, WhatDoesNotUnsealIsClearText) {
    ScratchFolder one;
    ScratchFolder two;
    auto key = SecretKey::LoadOrCreate(one.path());
    auto other = SecretKey::LoadOrCreate(two.path());
    ASSERT_TRUE(key.ok() && other.ok());
    const std::string sealed = key.value().Seal("masterkey");

    std::string flipped = sealed;
    // Picks a letter that differs from the last one whatever that is, so the text is changed in
    // every run.
    flipped.back() = flipped.back() == 'A' ? 'B' : 'A';
    const std::vector<std::pair<const char*, std::string>> notSealed = {
        {"clear text from an older file", "masterkey"},
        {"prefix only", std::string(kSealedPrefix)},
        {"not base64", std::string(kSealedPrefix) + "!!!"},
        {"truncated", sealed.substr(0, sealed.size() - 5)},
        {"tampered", flipped},
        {"sealed with another user's key", other.value().Seal("masterkey")},
    };
    // All of these take the same path: Unseal gives nullopt, and the stored text comes back
    // unchanged and marked as clear text. A caller can't tell a damaged value from a plain one by
    // this result.
    for (const auto& [what, stored] : notSealed) {
        EXPECT_EQ(key.value().Unseal(stored), std::nullopt) << what;
        const auto revealed = RevealStoredSecret(stored, &key.value());
        EXPECT_EQ(revealed.value, stored) << what;
        EXPECT_TRUE(revealed.wasClearText) << what;
    }
    const auto revealed = RevealStoredSecret(sealed, &key.value());
    EXPECT_EQ(revealed.value, "masterkey");
    EXPECT_FALSE(revealed.wasClearText);
    // The key may be null; even a properly sealed value is then returned as it is stored.
    EXPECT_TRUE(RevealStoredSecret(sealed, nullptr).wasClearText) << "without a key nothing unseals";
}

TEST(Secrets, DamagedOrOpenKeyFile) {
    ScratchFolder folder;
    const auto file = folder / kKeyFileName;

    // Five bytes are not a key. Replacing the file would make everything sealed with the old key
    // unreadable, so the load fails and leaves it alone.
    WriteBytes(file, "short");
    auto damaged = SecretKey::LoadOrCreate(folder.path());
    ASSERT_FALSE(damaged.ok());
    EXPECT_NE(damaged.error().find("damaged"), std::string::npos) << damaged.error();
    EXPECT_EQ(ReadBytes(file), "short") << "a damaged key is reported, not replaced";

    // The right length makes this a usable key, so only its permissions are wrong; loading
    // succeeds and narrows them to the owner.
    WriteBytes(file, std::string(SecretKey::kKeyBytes, 'k'));
    ::chmod(file.c_str(), 0644);
    ASSERT_TRUE(SecretKey::LoadOrCreate(folder.path()).ok());
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "a key others could read is restricted";

    // The key file has to go first, as a link can't be created over an existing name.
    std::filesystem::remove(file);
    std::filesystem::create_symlink("/etc/hostname", file);
    EXPECT_FALSE(SecretKey::LoadOrCreate(folder.path()).ok()) << "a link is not followed";

    // The key file is created when absent, but its folder is not.
    EXPECT_FALSE(SecretKey::LoadOrCreate(folder / "missing-folder").ok());
}

}  // namespace
}  // namespace numora::common
