/*
 * Builds and frees five global tables that describe how dataset columns and API field names
 * relate, with a type for each entry. CriaMapas allocates each table and has the Preenche
 * functions append its entries through PorColuna or PorCampo; LiberaMapas destroys them through
 * Libera. The tables are reached through raw global pointers, so CriaMapas must run before they
 * are used and no reference into them may be kept across either call.
 */
#include "integration/UDeDadosParaJSON.h"

namespace UDeDadosParaJSON {

// These pointers own their tables. They are null until CriaMapas runs and again after LiberaMapas,
// so code that reads them must allow for null outside that span.
TMapa* MapaBoleto = nullptr;
TMapa* MapaImpressaoBoleto = nullptr;
TMapa* MapaCedente = nullptr;
TMapa* MapaConta = nullptr;
TMapa* MapaConvenio = nullptr;

namespace {

using T = TJSONTipoCampo;

// An entry whose key and dataset column are `coluna` ("" when the field has no column).
void PorColuna(TMapa& mapa, const char* coluna, const char* campoApi, T tipo = T::tpString) {
    // Entries are appended, so they keep the order of the calls, and several may share a key, as
    // those with an empty column do.
    mapa.emplace_back(coluna, std::make_unique<TDeDadosParaJSON>(coluna, campoApi, tipo));
}

// An entry keyed by the API's field name, without column.
void PorCampo(TMapa& mapa, const char* campoApi, T tipo = T::tpString) {
    // Both texts inside the entry are empty, so the field name exists only in the key. Code that
    // reads these tables has to take the name from there, unlike with PorColuna.
    mapa.emplace_back(campoApi, std::make_unique<TDeDadosParaJSON>("", "", tipo));
}

// Fills the boleto table, mostly pairing a dataset column with an API field. Where both names are
// equal, as with SacadoCelular, the column carries the API's own name.
void PreencheBoleto(TMapa& m) {
    PorColuna(m, "LOCAL_PAGAMENTO", "TituloLocalPagamento");
    PorColuna(m, "CONTA_CORRENTE_DEFAULT", "CedenteContaNumero");
    PorColuna(m, "DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV");
    PorColuna(m, "ID_ESPECIE_COBRANCA", "CedenteConvenioNumero");
    PorColuna(m, "CODIGO_BANCO", "CedenteContaCodigoBanco");
    PorColuna(m, "CNPJ_CLIENTE", "SacadoCPFCNPJ");
    PorColuna(m, "EMAIL_FINANCEIRO", "SacadoEmail");
    PorColuna(m, "ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero");
    PorColuna(m, "BAIRRO", "SacadoEnderecoBairro");
    PorColuna(m, "CEP", "SacadoEnderecoCep");
    PorColuna(m, "CIDADE", "SacadoEnderecoCidade");
    PorColuna(m, "COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento");
    PorColuna(m, "ENDERECO", "SacadoEnderecoLogradouro");
    PorColuna(m, "SacadoEnderecoPais", "SacadoEnderecoPais");
    PorColuna(m, "UF", "SacadoEnderecoUf");
    PorColuna(m, "NOME_CLIENTE", "SacadoNome");
    PorColuna(m, "SacadoTelefone", "SacadoTelefone");
    PorColuna(m, "SacadoCelular", "SacadoCelular");
    PorColuna(m, "DATA_EMISSAO", "TituloDataEmissao");
    PorColuna(m, "DATA_VENCIMENTO", "TituloDataVencimento");
    PorColuna(m, "NUMERO_TITULO_BANCO", "TituloNossoNumero");
    PorColuna(m, "NUMERO_TITULO", "TituloNumeroDocumento");
    // The only entry typed as money; the others in this table use the default string type, dates
    // and percentages included.
    PorColuna(m, "VALOR", "TituloValor", T::tpMoney);
    PorColuna(m, "ACEITE_COBRANCA", "TituloAceite");
    PorColuna(m, "TituloDocEspecie", "TituloDocEspecie");
    PorColuna(m, "", "TituloCodDesconto");
    PorColuna(m, "DATA_DESCONTO", "TituloDataDesconto");
    PorColuna(m, "DESCONTO", "TituloValorDescontoTaxa");
    // These fields have no column and all get the empty key, so a search by key cannot tell them
    // apart; only the API name inside the entry does.
    for (const char* campo :
         {"TituloCodDesconto2", "TituloDataDesconto2", "TituloValorDescontoTaxa2",
          "TituloCodigoJuros", "TituloDataJuros", "TituloValorJuros"})
        PorColuna(m, "", campo);
    PorColuna(m, "TituloCodigoMulta", "TituloCodigoMulta");
    PorColuna(m, "TituloDataMulta", "TituloDataMulta");
    PorColuna(m, "MULTA", "TituloValorMultaTaxa");
    PorColuna(m, "TituloCodProtesto", "TituloCodProtesto");
    PorColuna(m, "DIAS_PROTESTO", "TituloPrazoProtesto");
    for (const char* campo :
         {"TituloCodBaixaDevolucao", "TituloPrazoBaixa", "TituloSacadorAvalista",
          "TituloSacadorAvalistaEndereco", "TituloSacadorAvalistaCidade",
          "TituloSacadorAvalistaCEP", "TituloSacadorAvalistaUF", "TituloInscricaoSacadorAvalista",
          "TituloEmissaoBoleto", "TituloCategoria", "TituloPostagemBoleto",
          "TituloCodEmissaoBloqueto", "TituloOutrosAcrescimos", "TituloInformacoesAdicionais",
          "TituloInstrucoes", "TituloParcela", "TituloVariacaoCarteira", "TituloCodigoReferencia",
          "TituloTipoCobranca"})
        PorColuna(m, "", campo);
}

// Every entry here keeps the default string type and is keyed by its API field name.
void PreencheCedente(TMapa& m) {
    for (const char* campo :
         {"CedenteRazaoSocial", "CedenteNomeFantasia", "CedenteCPFCNPJ",
          "CedenteEnderecoLogradouro", "CedenteEnderecoNumero", "CedenteEnderecoComplemento",
          "CedenteEnderecoBairro", "CedenteEnderecoCEP", "CedenteEnderecoCidadeIBGE",
          "CedenteTelefone", "CedenteEmail"})
        PorCampo(m, campo);
}

void PreencheConta(TMapa& m) {
    for (const char* campo :
         {"ContaCodigoBanco", "ContaAgencia", "ContaAgenciaDV", "ContaNumero", "ContaNumeroDV",
          "ContaTipo", "ContaCodigoBeneficiario", "ContaCodigoEmpresa"})
        PorCampo(m, campo);
    // The flags need their own calls because the loop above passes no type and so yields strings.
    PorCampo(m, "ContaValidacaoAtiva", T::tpBoolean);
    PorCampo(m, "ContaImpressaoAtualizada", T::tpBoolean);
}

// Typed fields are added one by one between the loops, which handle the plain strings. Moving a
// call changes the position of its entry in the table.
void PreencheConvenio(TMapa& m) {
    for (const char* campo : {"ConvenioNumero", "ConvenioDescricao", "ConvenioCarteira",
                              "ConvenioEspecie", "ConvenioPadraoCNAB"})
        PorCampo(m, campo);
    PorCampo(m, "ConvenioReiniciarDiariamente", T::tpBoolean);
    PorCampo(m, "ConvenioNumeroRemessa");
    PorCampo(m, "ConvenioUtilizaVan", T::tpBoolean);
    PorCampo(m, "Conta", T::tpInteger);
    PorCampo(m, "ConvenioDensidaDeRemessa", T::tpInteger);
    for (const char* campo :
         {"ConvenioApiId", "ConvenioApiKey", "ConvenioApiSecret", "ConvenioEstacao"})
        PorCampo(m, campo);
    PorCampo(m, "ConvenioNossoNumeroBanco", T::tpBoolean);
}

// Takes the pointer by reference so that it can clear the global itself. A null pointer returns at
// once, which makes repeated calls harmless.
void Libera(TMapa*& mapa) {
    if (mapa == nullptr) return;
    // Destroys the entries while the global still points at the table; the table itself goes
    // afterwards.
    for (auto& [chave, entrada] : *mapa) entrada.reset();
    TMapa* objeto = mapa;
    // Cleared before the delete, so the global does not point at a table that is already
    // destroyed.
    mapa = nullptr;
    delete objeto;
}

}  // namespace

// Releases the previous tables first, so a second call rebuilds them instead of leaking them, and
// pointers taken from the old ones become invalid.
void CriaMapas() {
    LiberaMapas();
    // Each table is assigned to its global before it is filled, so LiberaMapas can still free it
    // if filling throws.
    MapaBoleto = new TMapa;
    PreencheBoleto(*MapaBoleto);
    MapaImpressaoBoleto = new TMapa;
    // This table has a single entry, so it is filled here without a Preenche function of its own.
    PorColuna(*MapaImpressaoBoleto, "TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", T::tpInteger);
    MapaCedente = new TMapa;
    PreencheCedente(*MapaCedente);
    MapaConta = new TMapa;
    PreencheConta(*MapaConta);
    MapaConvenio = new TMapa;
    PreencheConvenio(*MapaConvenio);
}

// Can be called before CriaMapas or twice in a row, because Libera skips null pointers.
void LiberaMapas() {
    Libera(MapaBoleto);
    Libera(MapaImpressaoBoleto);
    Libera(MapaCedente);
    Libera(MapaConta);
    Libera(MapaConvenio);
}

}  // namespace UDeDadosParaJSON
