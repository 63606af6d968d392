/*
 * Parses an INI file into two parallel vectors, language names and text maps, which grow together
 * so that one index serves both. Text searches the selected map and falls back to the caller's
 * default.
 */
#include "framework/TcxLocalizer.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "framework/Rotinas.h"

namespace framework {

void TcxLocalizer::LoadFromFile(const std::filesystem::path& arquivo) {
    std::ifstream entrada(arquivo, std::ios::binary);
    if (!entrada)
        throw std::runtime_error("Não foi possível ler o arquivo de tradução " + arquivo.string());
    std::stringstream conteudo;
    conteudo << entrada.rdbuf();
    if (entrada.bad())
        throw std::runtime_error("Não foi possível ler o arquivo de tradução " + arquivo.string());
    // Old languages are dropped only after the read succeeded, so an unreadable file leaves them
    // in place.
    nomes_.clear();
    textos_.clear();
    std::string linha;
    while (std::getline(conteudo, linha)) {
        // Binary mode can leave the carriage return of a CRLF line end.
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        const std::string limpa = Rotinas::TrimAmbos(linha);
        if (limpa.empty() || limpa[0] == ';') continue;
        if (limpa.front() == '[' && limpa.back() == ']') {
            nomes_.push_back(limpa.substr(1, limpa.size() - 2));
            textos_.emplace_back();
            continue;
        }
        const std::size_t igual = limpa.find('=');
        // An entry ahead of the first section has no map to go into.
        if (igual == std::string::npos || textos_.empty()) continue;
        // Split at the first '=': "ID=a=b" stores "a=b". A repeated id keeps its last text.
        textos_.back()[Rotinas::TrimAmbos(limpa.substr(0, igual))] = limpa.substr(igual + 1);
    }
    indice_ = nomes_.empty() ? -1 : 0;
}

void TcxLocalizer::SetLanguageIndex(int indice) {
    if (nomes_.empty()) {
        indice_ = -1;
        return;
    }
    const int ultimo = static_cast<int>(nomes_.size()) - 1;
    // With 3 languages, -1 selects 0 and 5 selects 2.
    indice_ = indice < 0 ? 0 : (indice > ultimo ? ultimo : indice);
}

std::string TcxLocalizer::Text(std::string_view id, std::string_view padrao) const {
    if (!ativo_ || indice_ < 0) return std::string(padrao);
    const auto& textos = textos_[static_cast<std::size_t>(indice_)];
    auto achado = textos.find(std::string(id));
    return achado == textos.end() ? std::string(padrao) : achado->second;
}

}  // namespace framework
