/*
 * Collects the deployment settings in layers: the structure's defaults, then a private file of
 * NAME=value lines, then environment variables, each layer overriding the one before. carrega
 * finds the file, reads it whole after checking its owner and permissions, and parses it line by
 * line. A missing file is normal, but one that cannot be opened or is refused throws.
 */
#include "framework/ConfiguracaoImplantacao.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "framework/Rotinas.h"

namespace framework {

namespace {

// Picks the path without looking at the disk: if XDG_CONFIG_HOME is absolute, the file under HOME
// is not tried, even when the first one does not exist.
std::filesystem::path arquivoDeConfiguracao() {
    if (const char* nome = std::getenv("QUARN_LIBRARY_CONFIG"); nome != nullptr && *nome != '\0')
        return nome;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/')
        return std::filesystem::path(xdg) / "quarn" / "library.conf";
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        return std::filesystem::path(home) / ".config" / "quarn" / "library.conf";
    // An empty path means no file, which lePrivado turns into an empty text.
    return {};
}

// The file's text, "" when it does not exist; refuses files others could read or replace.
std::string lePrivado(const std::filesystem::path& arquivo) {
    if (arquivo.empty()) return "";
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link, which ends
    // in the "ilegível" error below.
    int fd = ::open(arquivo.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return "";
        throw std::runtime_error("Configuração da biblioteca ilegível: " + arquivo.string());
    }
    // Checked on the open descriptor, so the file examined is the one read even if the path is
    // replaced meanwhile. The mask 077 covers group and others: 0600 and 0400 pass, 0640 leaves
    // 040 and is refused.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
        (info.st_mode & 077) != 0) {
        ::close(fd);
        throw std::runtime_error(
            "Configuração da biblioteca recusada (o arquivo deve pertencer ao usuário "
            "e ter permissão 0600): " +
            arquivo.string());
    }
    std::string texto;
    char bloco[4096];
    ssize_t n;
    while ((n = ::read(fd, bloco, sizeof bloco)) > 0)
        texto.append(bloco, static_cast<std::size_t>(n));
    ::close(fd);
    return texto;
}

// An empty variable counts as unset, so the environment can replace a value but cannot blank it.
void defineDoAmbiente(std::string& destino, const char* variavel) {
    if (const char* valor = std::getenv(variavel); valor != nullptr && *valor != '\0')
        destino = valor;
}

// A positive whole number of milliseconds; anything else keeps the default.
void defineMilissegundos(long& destino, const std::string& texto) {
    char* fim = nullptr;
    const long valor = std::strtol(texto.c_str(), &fim, 10);
    // The whole text must be used up: "5000" is taken, while "5000 ", "5s", "0" and "" leave the
    // value as it was.
    if (fim != texto.c_str() && *fim == '\0' && valor > 0) destino = valor;
}

}  // namespace

ConfiguracaoImplantacao ConfiguracaoImplantacao::carrega() {
    ConfiguracaoImplantacao c;
    const std::string texto = lePrivado(arquivoDeConfiguracao());
    std::size_t inicio = 0;
    while (inicio < texto.size()) {
        std::size_t fim = texto.find('\n', inicio);
        std::string linha =
            texto.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
        // Moves on before any `continue` below; otherwise a skipped line would be read for ever.
        inicio = fim == std::string::npos ? texto.size() : fim + 1;
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        if (linha.empty() || linha[0] == '#') continue;
        std::size_t igual = linha.find('=');
        if (igual == std::string::npos) continue;
        // Only the name is trimmed. The value keeps its blanks and any further '=': "PASSWORD =
        // a=b" gives " a=b".
        const std::string nome = Rotinas::TrimAmbos(linha.substr(0, igual));
        const std::string valor = linha.substr(igual + 1);
        // Unknown names are ignored, and when a name is repeated its last line wins.
        if (nome == "ROLE PASSWORD")
            c.senhaPapel = valor;
        else if (nome == "SERVER NAME")
            c.servidor = valor;
        else if (nome == "USER NAME")
            c.usuario = valor;
        else if (nome == "PASSWORD")
            c.senha = valor;
        else if (nome == "CEP HOST")
            c.hostCep = valor;
        else if (nome == "CEP HASHAUT")
            c.pHashAut = valor;
        else if (nome == "CEP TIMEOUT MS")
            defineMilissegundos(c.tempoLimiteCepMs, valor);
        else if (nome == "CHECKOUT TIMEOUT MS")
            defineMilissegundos(c.tempoLimiteCheckoutMs, valor);
    }
    // Must come after the file has been parsed, or the file would override the environment.
    defineDoAmbiente(c.senhaPapel, "QUARN_ROLE_PASSWORD");
    defineDoAmbiente(c.servidor, "QUARN_SERVER_NAME");
    defineDoAmbiente(c.usuario, "QUARN_USER_NAME");
    defineDoAmbiente(c.senha, "QUARN_PASSWORD");
    defineDoAmbiente(c.hostCep, "QUARN_CEP_HOST");
    defineDoAmbiente(c.pHashAut, "QUARN_CEP_HASHAUT");
    // The null test comes first because building a std::string from a null pointer is undefined.
    if (const char* v = std::getenv("QUARN_CEP_TIMEOUT_MS"))
        defineMilissegundos(c.tempoLimiteCepMs, v);
    if (const char* v = std::getenv("QUARN_CHECKOUT_TIMEOUT_MS"))
        defineMilissegundos(c.tempoLimiteCheckoutMs, v);
    return c;
}

}  // namespace framework
