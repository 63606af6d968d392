// The per-user preferences of U_QUARN: the state of a container's check boxes kept as an INI
// image per database user and form in QUARN.PREFERENCIA_USUARIO.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "framework/Rotinas.h"
#include "framework/SqlFramework.h"
#include "framework/U_QUARN.h"
#include "platform/base/Text.h"
#include "platform/ui/Control.h"

namespace U_QUARN {

namespace {

// The key under which both the save and the load look for a box's state; changing it makes states
// already stored unreadable, and their boxes then stay as the form set them.
constexpr const char* kChave = "Checked";

// The check boxes that preferences keep: the standard class and its descendants only (the grid
// pack's check boxes are another class and stay out).
bool ehCheckBoxPadrao(const ui::Control& controle) {
    return controle.inheritsFrom("TCheckBox");
}

// Visits nested children before the child that holds them, and does not visit the container passed
// in. Only windowed children are descended into. Saving and loading share this walk, so both reach
// boxes by the same rule.
template <class Visita>
void percorre(ui::Control& container, const Visita& visita) {
    for (ui::Control* filho : container.controls()) {
        if (filho->isWindowed() && !filho->controls().empty()) percorre(*filho, visita);
        if (ehCheckBoxPadrao(*filho)) visita(*filho);
    }
}

// Sections of an INI text: section name (case-insensitive) -> key (case-insensitive) -> value.
using Ini = std::map<std::string, std::map<std::string, std::string>>;

// The maps compare keys case-sensitively, so every name is trimmed and put in upper case both when
// stored and when looked up: " Checked" and "CHECKED" give the same key.
std::string chaveIni(std::string_view texto) {
    return base::asciiUpper(Rotinas::TrimAmbos(texto));
}

// Goes line by line, remembering the last section header. "[CheckBox1]" followed by "Checked=True"
// gives ini["CHECKBOX1"]["CHECKED"] = "True". Blank lines, lines starting with ';' and lines
// without '=' are skipped, a repeated key keeps its last value, and a header without keys leaves
// no entry.
Ini leIni(const std::string& texto) {
    Ini ini;
    std::string secao;
    std::size_t inicio = 0;
    while (inicio < texto.size()) {
        std::size_t fim = texto.find('\n', inicio);
        std::string linha =
            texto.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
        // A last line without a line feed moves the start to the end of the text, which ends the
        // loop.
        inicio = fim == std::string::npos ? texto.size() : fim + 1;
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        std::string limpa = Rotinas::TrimAmbos(linha);
        if (limpa.empty() || limpa[0] == ';') continue;
        if (limpa.front() == '[' && limpa.back() == ']') {
            secao = chaveIni(limpa.substr(1, limpa.size() - 2));
            continue;
        }
        std::size_t igual = limpa.find('=');
        if (igual == std::string::npos) continue;
        ini[secao][chaveIni(limpa.substr(0, igual))] = Rotinas::TrimAmbos(limpa.substr(igual + 1));
    }
    return ini;
}

// Writes `bytes` to `arquivo`, replacing it; refuses to follow a link planted in its place.
void gravaArquivo(const std::filesystem::path& arquivo, const data::Bytes& bytes) {
    int fd = ::open(arquivo.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw Erro("Não foi possível gravar " + arquivo.string() + ": " + std::strerror(errno));
    std::size_t escrito = 0;
    while (escrito < bytes.size()) {
        // One write may take fewer bytes than asked, so the loop goes on from the count already
        // written; an interrupted call is simply repeated.
        ssize_t n = ::write(fd, bytes.data() + escrito, bytes.size() - escrito);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // close may overwrite errno, so the cause of the failure is kept first for the
            // message.
            int erro = errno;
            ::close(fd);
            throw Erro("Não foi possível gravar " + arquivo.string() + ": " + std::strerror(erro));
        }
        escrito += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

std::string leArquivo(const std::filesystem::path& arquivo) {
    int fd = ::open(arquivo.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        throw Erro("Não foi possível ler " + arquivo.string() + ": " + std::strerror(errno));
    std::string texto;
    char bloco[4096];
    while (true) {
        ssize_t n = ::read(fd, bloco, sizeof bloco);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        texto.append(bloco, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return texto;
}

// NomeValido also accepts SCHEMA.NAME, so the dot is ruled out here: the name becomes a file name
// and must be a single identifier.
bool nomeDeComponente(std::string_view nome) {
    return !nome.empty() && NomeValido(nome) && nome.find('.') == std::string_view::npos;
}

}  // namespace

void GravaPreferenciasUsuario(std::string_view form, ui::Control& container) {
    std::string imagem;
    percorre(container, [&](ui::Control& caixa) {
        // Each box gives one section, such as "[CheckBox1]", "Checked=True" and a blank line,
        // which is the layout leIni reads back.
        imagem += "[" + caixa.name() + "]\r\n";
        imagem += std::string(kChave) + "=" + (caixa.isChecked() ? "True" : "False") + "\r\n";
        imagem += "\r\n";
    });
    auto q = QueryTemporaria();
    q->sql().setText(SqlFramework::GravaPreferenciaUsuario);
    q->paramByName("FORM").setAsString(form);
    q->paramByName("PREFERENCIA").setAsBlob(data::Bytes(imagem.begin(), imagem.end()));
    q->execSql();
}

void CarregaPreferenciasUsuario(std::string_view form, ui::Control& container) {
    // Checked before the query and before the name is joined to a path.
    if (!nomeDeComponente(form)) throw Erro("Nome de formulário inválido: " + std::string(form));
    data::Bytes imagem;
    {
        auto q = QueryTemporaria();
        q->sql().setLines({"SELECT P.PREFERENCIA", "  FROM QUARN.PREFERENCIA_USUARIO P",
                           " WHERE P.USERNAME = USER", "   AND P.FORM = :FORM"});
        q->paramByName("FORM").setAsString(form);
        q->open();
        // Without a row, or with a null image, the bytes stay empty; the file is then truncated to
        // nothing, no section is found and no box changes.
        if (!q->isEmpty() && !q->field(0).isNull()) imagem = q->field(0).asBytes();
    }
    const std::filesystem::path arquivo = DiretorioTemporario() / (std::string(form) + ".INI");
    gravaArquivo(arquivo, imagem);
    const Ini ini = leIni(leArquivo(arquivo));
    percorre(container, [&](ui::Control& caixa) {
        auto secao = ini.find(chaveIni(caixa.name()));
        // A box without a stored section, for example one added to the form after the last save,
        // keeps its current state.
        if (secao == ini.end()) return;
        auto valor = secao->second.find(chaveIni(kChave));
        if (valor == secao->second.end()) return;
        try {
            caixa.setChecked(data::Variant(valor->second).toBoolean());
        } catch (const std::exception&) {
            // A value that is no Boolean text leaves this check box as it was; the others go on.
        }
    });
}

}  // namespace U_QUARN
