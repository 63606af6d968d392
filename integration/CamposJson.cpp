#include "integration/CamposJson.h"

#include <cctype>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/base/Text.h"

namespace CamposJson {

namespace {

bool MesmoNome(std::string a, const std::string& b) {
    a = base::trimSpaces(a);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The search, run on the parser's events in the text's order, so that no tree is built: a tree
// of an answer nested as deep as its size allows would be copied and freed recursively. Each
// open object or array has a frame; an object's members are searched while its frame searches.
// A member whose value is an object is searched inside; one whose value is an array inside the
// array's first element, which must be an object (anything else fails the search); a matched
// value ends the search of its object, and a non-empty one is the result. The parse goes on to
// the end, since a text that is no JSON gives nothing whatever it held before.
class Busca : public nlohmann::json_sax<nlohmann::json> {
  public:
    explicit Busca(const std::string& nome) : nome_(nome) {}

    std::string resultado() const { return falhou_ ? std::string() : achado_; }

    bool null() override { return valor(std::string()); }
    bool boolean(bool v) override { return valor(v ? "true" : "false"); }
    bool number_integer(number_integer_t v) override { return valor(nlohmann::json(v).dump()); }
    bool number_unsigned(number_unsigned_t v) override { return valor(nlohmann::json(v).dump()); }
    bool number_float(number_float_t v, const string_t&) override {
        return valor(nlohmann::json(v).dump());
    }
    bool string(string_t& v) override { return valor(v); }
    bool binary(binary_t&) override { return valor(std::string()); }
    bool key(string_t& v) override {
        pilha_.back().chave = v;
        return true;
    }
    bool start_object(std::size_t) override { return abre(false); }
    bool start_array(std::size_t) override { return abre(true); }
    bool end_object() override { return fecha(); }
    bool end_array() override {
        if (pilha_.back().procura && pilha_.back().esperaPrimeiro) falha();
        return fecha();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    struct Nivel {
        bool lista = false;           // an array's frame
        bool procura = false;         // its members (an array: its first element) are searched
        bool esperaPrimeiro = false;  // an array whose first element has not come yet
        std::string chave;            // the member whose value comes next
    };

    bool terminada() const { return falhou_ || !achado_.empty(); }

    // Whether the value that comes now is searched, and for an array consumes its first place.
    bool procuraProximo() {
        if (pilha_.empty()) return true;
        Nivel& pai = pilha_.back();
        if (!pai.lista) return pai.procura;
        const bool primeiro = pai.procura && pai.esperaPrimeiro;
        pai.esperaPrimeiro = false;
        return primeiro;
    }

    bool abre(bool lista) {
        const bool raiz = pilha_.empty();
        const bool dentroDeLista = !raiz && pilha_.back().lista;
        const bool procura = procuraProximo() && !terminada();
        if (procura && ((raiz && lista) || (dentroDeLista && lista))) falha();
        pilha_.push_back({lista, procura && !falhou_, lista, {}});
        return true;
    }

    bool fecha() {
        pilha_.pop_back();
        return true;
    }

    bool valor(const std::string& texto) {
        if (pilha_.empty()) {
            falha();  // the text is no object
            return true;
        }
        const bool dentroDeLista = pilha_.back().lista;
        const bool procura = procuraProximo() && !terminada();
        if (!procura) return true;
        if (dentroDeLista) {
            falha();  // an array whose first element is no object
            return true;
        }
        if (!MesmoNome(pilha_.back().chave, nome_)) return true;
        if (texto.empty()) pilha_.back().procura = false;
        achado_ = texto;
        return true;
    }

    void falha() { falhou_ = true; }

    const std::string& nome_;
    std::vector<Nivel> pilha_;
    std::string achado_;
    bool falhou_ = false;
};

// Each character outside ASCII made "?", as the answers were read with an ASCII decoding.
std::string ApenasAscii(const std::string& json) {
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
    return ascii;
}

}  // namespace

std::string Procura(const std::string& json, const std::string& value) {
    try {
        Busca busca(value);
        if (!nlohmann::json::sax_parse(ApenasAscii(json), &busca)) return {};
        return busca.resultado();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace CamposJson
