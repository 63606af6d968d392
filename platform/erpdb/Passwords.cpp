/*
 * Hashes and checks passwords with salted PBKDF2-HMAC-SHA256 and generates random ones. Hashing
 * draws a fresh salt and stores it with the iteration count beside the hash; checking repeats the
 * derivation with those stored values and compares the results.
 */
#include "platform/erpdb/detail/Passwords.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/erpdb/Error.h"

namespace erpdb::detail {
namespace {

// Applies to new hashes; verifyPassword uses the count stored with each hash, so changing this
// leaves existing ones verifiable.
constexpr int kIterations = 200000;
constexpr std::size_t kSaltBytes = 16;
// Stored hashes of another length are rejected by verifyPassword, so changing this invalidates the
// existing ones.
constexpr std::size_t kHashBytes = 32;

std::vector<std::uint8_t> randomBytes(std::size_t n) {
    std::vector<std::uint8_t> out(n);
    if (RAND_bytes(out.data(), static_cast<int>(n)) != 1) {
        throw Error(code::kEngine, "internal error: the system's random generator failed");
    }
    return out;
}

std::vector<std::uint8_t> derive(std::string_view password, const std::vector<std::uint8_t>& salt,
                                 int iterations) {
    std::vector<std::uint8_t> out(kHashBytes);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(),
                          static_cast<int>(out.size()), out.data()) != 1) {
        throw Error(code::kEngine, "internal error: password hashing failed");
    }
    return out;
}

}  // namespace

PasswordHash hashPassword(std::string_view password) {
    PasswordHash h;
    h.salt = randomBytes(kSaltBytes);
    h.iterations = kIterations;
    h.hash = derive(password, h.salt, h.iterations);
    return h;
}

bool verifyPassword(std::string_view password, const PasswordHash& stored) {
    // Rejects an incomplete record before deriving; the length check also keeps the comparison
    // below from reading past the stored hash.
    if (stored.iterations <= 0 || stored.salt.empty() || stored.hash.size() != kHashBytes)
        return false;
    auto h = derive(password, stored.salt, stored.iterations);
    // Takes the same time wherever the first difference lies, unlike memcmp.
    return CRYPTO_memcmp(h.data(), stored.hash.data(), kHashBytes) == 0;
}

std::string randomPassword(std::size_t length) {
    static constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789";
    // Leaves out the terminating NUL, giving 56 characters.
    constexpr std::size_t kSize = sizeof kAlphabet - 1;
    std::string out;
    while (out.size() < length) {
        // With 56 characters, 256 % 56 is 32, so bytes from 224 up are dropped and each character
        // comes from exactly four byte values. Dropped bytes can leave the text short, and the
        // outer loop then draws another batch.
        for (std::uint8_t b : randomBytes(length)) {
            // Rejection keeps every character equally likely.
            if (b < 256 - (256 % kSize) && out.size() < length) out += kAlphabet[b % kSize];
        }
    }
    return out;
}

}  // namespace erpdb::detail
