// base64 (RFC 4648, standard alphabet, padded) for base64Binary elements.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace web::soap {

std::string encodeBase64(const std::vector<std::uint8_t>& bytes);
// Decodes `text`, ignoring white space; nullopt when it is not valid base64.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);

}  // namespace web::soap
