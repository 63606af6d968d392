// The field maps of the bank-slip REST interface: which dataset column fills which JSON field of
// the API, and with which JSON type. Built when the library loads (CriaMapas, from the frame's
// unit start-up) and freed when it unloads (LiberaMapas); nothing reads them in between.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace UDeDadosParaJSON {

enum class TJSONTipoCampo {
    tpString = 0,
    tpNumeric = 1,
    tpInteger = 2,
    tpBoolean = 3,
    tpDate = 4,
    tpDateTime = 5,
    tpMoney = 6
};

class TDeDadosParaJSON {
  public:
    TDeDadosParaJSON(std::string ANomeColunaDataSet, std::string ANomeColunaAPI,
                     TJSONTipoCampo ATipoDoCampoJSon)
        : FNomeColunaDataSet(std::move(ANomeColunaDataSet)),
          FNomeColunaAPI(std::move(ANomeColunaAPI)),
          FTipoDoCampoJSON(ATipoDoCampoJSon) {}

    const std::string& NomeColunaDataSet() const { return FNomeColunaDataSet; }
    void SetNomeColunaDataSet(std::string v) { FNomeColunaDataSet = std::move(v); }
    const std::string& NomeColunaAPI() const { return FNomeColunaAPI; }
    void SetNomeColunaAPI(std::string v) { FNomeColunaAPI = std::move(v); }
    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
    void SetTipoDoCampoJSON(TJSONTipoCampo v) { FTipoDoCampoJSON = v; }

  private:
    std::string FNomeColunaDataSet;
    std::string FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};

// (key, entry) pairs in insertion order; keys may repeat. The map owns its entries.
using TMapa = std::vector<std::pair<std::string, std::unique_ptr<TDeDadosParaJSON>>>;

// nullptr outside the time between CriaMapas and LiberaMapas.
extern TMapa* MapaBoleto;
extern TMapa* MapaImpressaoBoleto;
extern TMapa* MapaCedente;
extern TMapa* MapaConta;
extern TMapa* MapaConvenio;

// Builds the five maps, in this order, each filled in its order. Building again first frees
// what an earlier build left.
void CriaMapas();
// Frees the maps in the order of creation: each map's entries, then its reference, then the
// map. A map that does not exist is skipped.
void LiberaMapas();

}  // namespace UDeDadosParaJSON
