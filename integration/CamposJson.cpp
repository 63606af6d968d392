#include "integration/CamposJson.h"

#include <cctype>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace CamposJson {

namespace {

// Depth-first search of `objeto` for `nome`: nullopt when nothing matched; a matched value ends
// the search of the object that holds it. Throws for an empty array or one whose first element
// is not an object.
std::optional<std::string> ProcuraEm(const nlohmann::ordered_json& objeto, const std::string& nome) {
  auto igual = [](std::string a, const std::string& b) {
    const auto first = a.find_first_not_of(' ');
    a = first == std::string::npos ? std::string() : a.substr(first, a.find_last_not_of(' ') - first + 1);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
  };
  for (auto it = objeto.begin(); it != objeto.end(); ++it) {
    const nlohmann::ordered_json& v = it.value();
    std::optional<std::string> achado;
    if (v.is_object()) {
      achado = ProcuraEm(v, nome);
    } else if (v.is_array()) {
      if (v.empty() || !v.at(0).is_object()) throw std::runtime_error("array");
      achado = ProcuraEm(v.at(0), nome);
    } else if (igual(it.key(), nome)) {
      return v.is_string() ? v.get<std::string>() : v.is_null() ? std::string() : v.dump();
    }
    if (achado && !achado->empty()) return achado;
  }
  return std::nullopt;
}

}  // namespace

std::string Procura(const std::string& json, const std::string& value) {
  try {
    std::string ascii;
    for (std::size_t i = 0; i < json.size();) {
      const auto c = static_cast<unsigned char>(json[i]);
      if (c < 0x80) {
        ascii += json[i++];
        continue;
      }
      std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      ascii += '?';
      i += n;
    }
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(ascii, nullptr, false);
    if (!j.is_object()) return {};
    // The ordered parse keeps the members in the answer's order, which decides the first match.
    return ProcuraEm(j, value).value_or("");
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace CamposJson
