#pragma once
// Engine-internal: salted password hashes (PBKDF2-HMAC-SHA256 from OpenSSL).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace erpdb::detail {

struct PasswordHash {
    std::vector<std::uint8_t> salt;
    std::vector<std::uint8_t> hash;
    int iterations = 0;
};

// A fresh random salt and the hash of `password` under it.
PasswordHash hashPassword(std::string_view password);

// True when `password` hashes to `stored` (constant-time comparison).
bool verifyPassword(std::string_view password, const PasswordHash& stored);

// A random password of `length` letters and digits (from the system's secure generator).
std::string randomPassword(std::size_t length);

}  // namespace erpdb::detail
